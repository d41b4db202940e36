#pragma once
#include <utility>
#include <vector>

#include "platform/Host.h"
#include "platform/Random.h"

// Shuffles a list in place so that every element moves (a random single cycle).
class MyTools {
  public:
    template <typename T>
    static void ShuffleList(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
            const int j = Host::random().range(0, i);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }
};
