// Read by the sanitizer build's leak checker: OpenCASCADE's data-exchange libraries keep their
// session objects (static editors, the STEP and IGES protocols) to the end of the process
// without freeing them, which is not ours to free.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libTKernel.so\nleak:libTKXSBase.so\nleak:libTKSTEP.so\nleak:libTKSTEPBase.so\n"
           "leak:libTKSTEPAttr.so\nleak:libTKSTEP209.so\nleak:libTKIGES.so\nleak:libTKShHealing.so\n";
}
