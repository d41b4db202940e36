#pragma once

// `starboat report ...`: balance runs headless in memory, their report files, the sweeps over seeds as
// parallel processes, the merge of sweeps run elsewhere and the bounds CI holds them to (README,
// "Balance reports"). Exit status 0; 1 for a failed run or a bound missed (each named); 2 for options or
// an --expect line that cannot be read (named).
class ReportCommand {
  public:
    // argv[0] is "report".
    static int main(int argc, char** argv);
};
