/* The PNG writer behind the game's screenshots, for the browser build. */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
