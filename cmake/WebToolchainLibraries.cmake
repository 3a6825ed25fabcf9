# The libraries of the browser build. Debian's header-only libraries are reached through an include
# folder of their own, never /usr/include, so that no header of the host's C library can leak into
# the WebAssembly build.
set(CORVALIN_WEB_INCLUDE ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${CORVALIN_WEB_INCLUDE})

function(corvalin_host_header link target)
  if(NOT EXISTS ${target})
    message(FATAL_ERROR "${target} is missing; scripts/install-deps.sh installs it")
  endif()
  file(CREATE_LINK ${target} ${CORVALIN_WEB_INCLUDE}/${link} SYMBOLIC)
endfunction()

corvalin_host_header(nlohmann /usr/include/nlohmann)
corvalin_host_header(stb_truetype.h /usr/include/stb/stb_truetype.h)
corvalin_host_header(stb_image_write.h /usr/include/stb/stb_image_write.h)
corvalin_host_header(stb_image.h /usr/include/stb/stb_image.h)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${CORVALIN_WEB_INCLUDE})
# The page runs on one thread: the browser's.
add_library(Threads::Threads INTERFACE IMPORTED)

# The game reports bad content and full storage with exceptions: catch them as the desktop does.
add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0)
add_link_options(-sDISABLE_EXCEPTION_CATCHING=0)
