# Makes the application's icon with the program itself: the source picture drawn afresh at every
# size of the icon theme, given the crystal look (no shadow: a launcher draws its own), kept as
# one .ico and as one PNG a size.
# cmake -DGLYPHSMITH=... -DSOURCE=picture.svg -DOUT=folder -P make_app_icon.cmake
foreach(var GLYPHSMITH SOURCE OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_app_icon.cmake needs -D${var}=...")
  endif()
endforeach()

# The program runs headless; a sanitizer build must not fail the build over its own findings.
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{ASAN_OPTIONS} detect_leaks=0)
# Its listings are read below: the same words whatever the builder's language.
set(ENV{LC_ALL} C)
unset(ENV{LANGUAGE})
set(work ${OUT}/work)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/options ${work}/22 ${work}/png)

function(glyphsmith)
  execute_process(COMMAND ${GLYPHSMITH} --options-dir ${work}/options ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "glyphsmith ${ARGN} failed (${status}):\n${out}${err}")
  endif()
  set(glyphsmith_output "${out}" PARENT_SCOPE)
endfunction()

# The icon's sizes, then 22 x 22, which only a free size of the batch conversion makes.
glyphsmith(make ${SOURCE} -o ${work}/plain.ico --formats 16-32,24-32,32-32,48-32,64-32,128-32,256-32)
glyphsmith(crystal ${work}/plain.ico -o ${OUT}/glyphsmith.ico --shape round --background none)
glyphsmith(to-icons ${SOURCE} -d ${work}/22 --size 22x22 --depth 32 --keep-transparency)
get_filename_component(stem ${SOURCE} NAME_WE)
glyphsmith(crystal ${work}/22/${stem}.ico -o ${work}/glyphsmith-22.ico --shape round --background none)

# Every image as a PNG with its alpha, named by its size from the listing of `info`.
foreach(icon glyphsmith-22 glyphsmith)
  if(icon STREQUAL "glyphsmith")
    set(path ${OUT}/glyphsmith.ico)
  else()
    set(path ${work}/${icon}.ico)
  endif()
  file(REMOVE_RECURSE ${work}/png)
  glyphsmith(to-images ${path} -d ${work}/png --format png --every-image --keep-alpha)
  glyphsmith(info ${path})
  string(REGEX MATCHALL "\n([0-9]+) ([0-9]+)x[0-9]+ " rows "${glyphsmith_output}")
  foreach(row IN LISTS rows)
    string(REGEX MATCH "([0-9]+) ([0-9]+)x" _ "${row}")
    file(COPY_FILE ${work}/png/${icon}-${CMAKE_MATCH_1}.png ${OUT}/glyphsmith-${CMAKE_MATCH_2}.png)
  endforeach()
endforeach()
foreach(size 16 22 24 32 48 64 128 256)
  if(NOT EXISTS ${OUT}/glyphsmith-${size}.png)
    message(FATAL_ERROR "the application's icon has no ${size} x ${size} image")
  endif()
endforeach()
file(REMOVE_RECURSE ${work})
