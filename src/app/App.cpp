#include "app/App.h"

int App::run(int, char**) { return 0; }
