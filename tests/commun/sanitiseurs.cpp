// Linked into every test program. Undefined behaviour fails the test, even run by hand (CTest
// gives the programs the tests start the same option).
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

// The leaks of the system libraries Qt loads (font configuration, glib) are theirs, not ours;
// every other leak fails the test.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libglib\n"
           "leak:libgio\n"
           "leak:libdbus\n"
           "leak:libfreetype\n";
}
