# The picture codecs written in this project: GIF (with its LZW coder), TGA, PCX, WBMP and WMF.
set(GS_IMAGE_OWN_CODECS
  ${CMAKE_CURRENT_SOURCE_DIR}/own_codecs_io.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/lzw.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/codec_gif.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/codec_gif_write.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/codec_gif_quantize.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/codec_tga.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/codec_pcx.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/codec_wbmp.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/codec_wmf.cpp
)
