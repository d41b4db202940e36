#pragma once

// The record's first-visit flag (`isFirst`): a new game tells the ship's story once per record.
class FirstVisit {
  public:
    // True the first time it is asked for a record that has not heard the story, and marks it heard (the
    // flag reaches storage with the next save).
    static bool take();
};
