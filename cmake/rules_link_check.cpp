// Links every object of the rules library (whole archive) and uses none: the link fails on any reference
// from the rules into interface code or SDL.
int main() {
    return 0;
}
