// The leak checker of the sanitizer build reads this list. Font lookup keeps a cache of
// fontconfig's that lives until the process ends and is not ours to free.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
