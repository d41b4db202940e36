#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/KeyValueStore.h"

class GameObject;
class Label;

// A small line near the top of the screen, under the resource bar, while the record is unsaved ("Progress not
// saved: disk full"), in the current language; it goes away at the first save that succeeds. Not a panel: it
// never takes a tap and stays above everything else.
class SaveNotice : public ComponentBase<SaveNotice> {
  public:
    static constexpr const char* kName = "SaveNotice";
    // Puts the notice on the canvas, hidden, and returns it.
    static SaveNotice& build(GameObject& canvasRoot);
    // The notice's text for a failure in the current language.
    static std::string textFor(KeyValueStore::WriteFailure failure);
    // The failure's reason alone ("disk full"), in the current language.
    static std::string reasonFor(KeyValueStore::WriteFailure failure);

    void lateUpdate() override;

  private:
    Label* label_ = nullptr;
    GameObject* box_ = nullptr;
    KeyValueStore::WriteFailure shown_ = KeyValueStore::WriteFailure::None;
    bool chinese_ = false;
};
