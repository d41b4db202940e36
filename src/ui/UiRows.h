#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/GameObject.h"

// Rows of a list that a panel makes and drops at run time.
class UiRows {
  public:
    // Takes the row out of its list at once (names and layout no longer see it); it is destroyed at the
    // end of the frame.
    static void retire(GameObject& row);

    // Names the rows `<prefix><index>` from 0 in list order.
    template <class Row>
    static void number(const std::vector<Row*>& rows, const std::string& prefix) {
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i]->gameObject().setName(prefix + std::to_string(i));
    }
};
