// Defines one global integer that starts at zero, nothing more.
int sb_core_placeholder = 0;
