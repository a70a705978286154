# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix threads flavour).
# The libraries' prefix comes from PICTARO_WINDOWS_PREFIX (a cache variable or the environment).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)

if(NOT PICTARO_WINDOWS_PREFIX AND DEFINED ENV{PICTARO_WINDOWS_PREFIX})
  set(PICTARO_WINDOWS_PREFIX $ENV{PICTARO_WINDOWS_PREFIX})
endif()
# try_compile projects read this file again; hand the prefix on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PICTARO_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
if(PICTARO_WINDOWS_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${PICTARO_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The host's .pc files describe Linux libraries: look only at the prefix's own.
if(PICTARO_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} ${PICTARO_WINDOWS_PREFIX}/lib/pkgconfig)
  unset(ENV{PKG_CONFIG_PATH})
endif()
