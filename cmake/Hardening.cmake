# The hardening flags Debian builds its own packages with
# (dpkg-buildflags, DEB_BUILD_MAINT_OPTIONS=hardening=+all), so that the
# binaries from cpack pass lintian's hardening checks like any Debian package.
# PIE needs no flag: Debian's compilers make position-independent executables
# by default.
#
# Sanitizer builds turn this off: ASan replaces the very libc calls that
# _FORTIFY_SOURCE swaps for checked ones, and the two get in each other's way.
#
# WebAssembly has neither: no ELF relocations to make read-only, and a
# stack the compiler keeps out of the program's reach.
option(TAVREL_HARDENING "Build with Debian's hardening flags" ON)

if(TAVREL_HARDENING AND NOT EMSCRIPTEN AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # glibc only fortifies optimized code and warns at -O0, so a Debug build goes
  # without. -U first: some compilers already define it, at another level.
  add_compile_options(
    "$<$<AND:$<COMPILE_LANGUAGE:CXX>,$<NOT:$<CONFIG:Debug>>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
    "$<$<COMPILE_LANGUAGE:CXX>:-fstack-protector-strong;-Wformat;-Werror=format-security>")
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
