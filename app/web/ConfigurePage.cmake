# Writes the page's index.html once the bundle is linked, with the bundle's sizes for the loading
# screen's progress bar (the server may send the files compressed, so the browser cannot tell).
#   cmake -DSOURCE=index.html -DOUTPUT=... -DPAGE_DIR=... -DCORVALIN_THEME_HEX=RRGGBB -P ConfigurePage.cmake
foreach(file corvalin.wasm corvalin.data)
  if(NOT EXISTS ${PAGE_DIR}/${file})
    message(FATAL_ERROR "${PAGE_DIR}/${file} is missing: the page is configured after its link")
  endif()
  file(SIZE ${PAGE_DIR}/${file} size)
  string(REPLACE "corvalin." "" kind ${file})
  string(TOUPPER ${kind} kind)
  set(CORVALIN_${kind}_BYTES ${size})
endforeach()
set(CORVALIN_THEME_COLOR "#${CORVALIN_THEME_HEX}")
configure_file(${SOURCE} ${OUTPUT} @ONLY)
