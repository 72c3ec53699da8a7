// Sanitizer settings every fuzz program starts with (jov_fuzz_target links this file into each).
// ASAN_OPTIONS given at run time still win, setting by setting.
//
// max_malloc_fill_size: ASan writes a pattern over the start of every allocation (4 KiB by
// default), so that a read of memory nobody wrote gives garbage rather than a lucky zero; it
// reports nothing by itself. Readers that take a kilobyte buffer for every line of a file paid for
// that pattern on every line. The first 256 bytes still get it, which covers the fields of objects
// and the start of every buffer. Nothing that finds a fault (the quarantine, redzones, the leak
// check, the depth of the stacks kept) is changed.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    return "max_malloc_fill_size=256";
}
