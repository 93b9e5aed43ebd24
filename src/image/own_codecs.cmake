set(GS_IMAGE_OWN_CODECS
  ${CMAKE_CURRENT_SOURCE_DIR}/own_codecs_stub.cpp
)
