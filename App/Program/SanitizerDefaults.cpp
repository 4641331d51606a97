// Built into the program and every test program only for the AddressSanitizer build; the
// options given in ASAN_OPTIONS are read after these and add to them.
//
// intercept_tls_get_addr=0: the runtime keeps a record of each thread's dynamic TLS blocks
// (those of libraries loaded at run time, such as the GL driver's LLVM) for the leak check
// to scan, and guesses a block's bounds from an old C library layout: a {size, start}
// header just before a block that begins 16 bytes into a page. This C library takes the
// blocks from malloc, so the guess either finds no bounds (nothing is scanned) or, when
// malloc's chunk happens to start on a page, takes the allocator's own chunk header for
// them; the leak check at exit then scans from an address near 0x1000 and its tracer dies
// of SIGSEGV. Where the chunk lands depends on every allocation before it, so any change
// to the program or its environment can bring that on. The record never holds true bounds
// here, so without it the check scans all it scanned before.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
