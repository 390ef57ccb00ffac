# The same cross build for 64-bit Windows, with the compilers of the POSIX
# thread model, whose standard library has std::mutex: GoogleTest, built for
# the Windows tests, needs it. The shipped tool is built with the other file.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
