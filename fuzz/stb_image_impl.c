// The picture decoder compiled with the fuzzer's coverage (the game links the system library).
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
