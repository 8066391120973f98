// A library with neither an ordinal table nor the set-up entry.
extern "C" __attribute__((visibility("default"))) int SomethingElse() {
    return 7;
}
