// The precompiled-header targets (jov_precompile_headers) have nothing else to build.
