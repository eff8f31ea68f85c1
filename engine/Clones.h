#pragma once

// Versions of a hot loop for the wider vector units of x86, picked once at
// load time. Other targets (WebAssembly among them) have no such dispatch
// and build the one default version.
#if defined(__x86_64__) || defined(__i386__)
#define TAVREL_CLONES(...) __attribute__((target_clones(__VA_ARGS__)))
#else
#define TAVREL_CLONES(...)
#endif
