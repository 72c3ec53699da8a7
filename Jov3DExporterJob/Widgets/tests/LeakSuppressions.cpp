// The text control's font lookup leaves one fontconfig cache that lives until the process ends
// and is not ours to free.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
