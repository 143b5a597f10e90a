/*
 * Draws an SVG document into an alpha-only cairo surface and copies it out as a tightly packed
 * square of bytes. Size and text are checked before librsvg is called, and every failure leaves
 * `out` empty with a message in `error`. Only alpha is kept, so the drawing's colours make no
 * difference to the mask.
 */
#include "platform/vector/SvgRaster.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstring>

namespace boleia {

namespace {

// glib's message, without the line end some of them carry.
std::string reason(const GError* failure, const char* otherwise) {
  // glib may leave no error object or no message, hence the fallback text.
  std::string why = failure && failure->message ? failure->message : otherwise;
  while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
  return why;
}

}  // namespace

bool rasteriseSvg(std::string_view document, int size, std::vector<std::uint8_t>& out, std::string& error) {
  // Emptied first because the final result is read from whether `out` was filled.
  out.clear();
  if (size < 1 || size > 1024) {
    error = "an icon size of " + std::to_string(size) + " pixels";
    return false;
  }
  if (document.find("<svg") == std::string_view::npos) {
    error = "not an SVG document";
    return false;
  }
  GError* failure = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &failure);
  if (!handle) {
    error = reason(failure, "not an SVG document");
    if (failure) g_error_free(failure);
    return false;
  }
  // Cairo hands back an object in an error state rather than null, so one status check after
  // drawing covers creation too.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, size, size);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
  // `failure` is still null here, as glib requires of an error slot passed in.
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &failure) != FALSE;
  cairo_destroy(cr);
  // Cairo wants pending drawing flushed before the pixels are read directly.
  cairo_surface_flush(surface);
  if (drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    // Cairo pads its rows, so a 30-pixel row takes 32 bytes; copying row by row drops the padding.
    const int stride = cairo_image_surface_get_stride(surface);
    out.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y)
      std::memcpy(&out[static_cast<std::size_t>(y) * static_cast<std::size_t>(size)],
                  pixels + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(size));
  } else {
    // A failed surface sets no glib error, and then the fallback text is used.
    error = reason(failure, "the document could not be drawn");
  }
  if (failure) g_error_free(failure);
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return !out.empty();
}

}  // namespace boleia
