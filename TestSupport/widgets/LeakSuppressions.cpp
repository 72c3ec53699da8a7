// Read by the sanitizer build's leak checker in every test program that shows widgets: the
// application object lives to the end of the process, and fontconfig's cache with it, which is
// not ours to free.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
