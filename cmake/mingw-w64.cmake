# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (package
# g++-mingw-w64-x86-64-posix). The posix flavour of the compiler has std::thread and the
# threading parts of the standard library. The programs are linked statically, so that they
# need no DLL of the compiler's run-time libraries beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(heliotab_mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${heliotab_mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${heliotab_mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${heliotab_mingw_triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${heliotab_mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
