// art: turns a picture drawn as text into a .bmp or .ico file for the resource compiler.
//
//   art <source.art> <output.bmp|output.ico>
//
// A source is a palette followed by one or more images:
//
//   # comment
//   palette
//   . c0c0c0          one character per colour, then the colour as RRGGBB
//   k 000000
//   - transparent     icons only: the pixel shows what is behind
//   image 16 15       width and height, then one line of `width` characters per row
//   ................
//   ...
//
// A palette applies to the images after it. The file's colour depth is the smallest of 1, 4
// or 8 bits that holds the palette; `bits N` before an image asks for more. For a .bmp the
// images are placed side by side (a strip of equal heights); for an .ico each image is one
// entry of the group, with its AND mask taken from the transparent pixels.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Palette {
  std::vector<uint32_t> colours;     // 0xRRGGBB, in declaration order
  std::map<char, int> index;         // character -> palette index
  std::map<char, bool> transparent;  // characters drawn as transparent
};

struct Image {
  int width = 0;
  int height = 0;
  int bits = 0;
  Palette palette;
  std::vector<int> pixels;     // palette indices, top row first
  std::vector<bool> masked;    // transparent pixels
};

[[noreturn]] void fail(const std::string &where, int line, const std::string &what) {
  std::cerr << where << ":" << line << ": " << what << "\n";
  std::exit(1);
}

std::string trimmed(const std::string &s) {
  size_t end = s.find_last_not_of(" \t\r");
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

int bitsFor(size_t colours) {
  if (colours <= 2) return 1;
  if (colours <= 16) return 4;
  return 8;
}

std::vector<Image> readSource(const std::string &path) {
  std::ifstream in(path);
  if (!in) fail(path, 0, "cannot open");
  std::vector<Image> images;
  Palette palette;
  int requestedBits = 0;
  std::string line;
  int number = 0;
  enum { Top, InPalette } state = Top;
  while (std::getline(in, line)) {
    ++number;
    line = trimmed(line);
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "palette") {
      palette = Palette();
      state = InPalette;
      continue;
    }
    if (word == "bits") {
      words >> requestedBits;
      if (requestedBits != 1 && requestedBits != 4 && requestedBits != 8 && requestedBits != 24)
        fail(path, number, "bits must be 1, 4, 8 or 24");
      continue;
    }
    if (word == "image") {
      Image image;
      words >> image.width >> image.height;
      if (image.width <= 0 || image.height <= 0 || image.width > 256 * 16 || image.height > 256)
        fail(path, number, "bad image size");
      if (palette.colours.empty()) fail(path, number, "image before any palette");
      image.palette = palette;
      image.bits = requestedBits ? requestedBits : bitsFor(palette.colours.size());
      if (image.bits < 24 && palette.colours.size() > (1u << image.bits))
        fail(path, number, "palette too large for the colour depth");
      for (int y = 0; y < image.height; ++y) {
        if (!std::getline(in, line)) fail(path, number, "image ends early");
        ++number;
        line = trimmed(line);
        if (static_cast<int>(line.size()) != image.width) fail(path, number, "row has the wrong width");
        for (char c : line) {
          auto found = palette.index.find(c);
          if (found == palette.index.end()) fail(path, number, std::string("colour not in palette: ") + c);
          image.pixels.push_back(found->second);
          image.masked.push_back(palette.transparent.count(c) > 0);
        }
      }
      images.push_back(std::move(image));
      state = Top;
      continue;
    }
    if (state != InPalette || word.size() != 1) fail(path, number, "unexpected line: " + line);
    std::string value;
    words >> value;
    char key = word[0];
    if (palette.index.count(key)) fail(path, number, "colour defined twice");
    uint32_t colour = 0;
    if (value == "transparent") {
      palette.transparent[key] = true;
    } else if (value.size() == 6 && value.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
      colour = static_cast<uint32_t>(std::stoul(value, nullptr, 16));
    } else {
      fail(path, number, "colour must be RRGGBB or transparent");
    }
    palette.index[key] = static_cast<int>(palette.colours.size());
    palette.colours.push_back(colour);
  }
  if (images.empty()) fail(path, number, "no image");
  return images;
}

class Bytes {
 public:
  void u8(uint32_t v) { data_.push_back(static_cast<uint8_t>(v)); }
  void u16(uint32_t v) { u8(v & 0xff), u8(v >> 8); }
  void u32(uint32_t v) { u16(v & 0xffff), u16(v >> 16); }
  void pad4(size_t from) {
    while ((data_.size() - from) % 4) u8(0);
  }
  size_t size() const { return data_.size(); }
  void append(const Bytes &other) { data_.insert(data_.end(), other.data_.begin(), other.data_.end()); }
  const std::vector<uint8_t> &data() const { return data_; }

 private:
  std::vector<uint8_t> data_;
};

// BITMAPINFOHEADER, palette and bottom-up pixel rows of one picture (`height` rows of `width`
// pixels read by `pixel(x, y)`); an icon's header counts the AND mask in its height.
template <typename Pixel>
Bytes dib(int width, int height, int bits, const std::vector<uint32_t> &colours, bool icon, Pixel pixel) {
  Bytes out;
  size_t paletteSize = bits <= 8 ? (1u << bits) : 0;
  out.u32(40);
  out.u32(width);
  out.u32(icon ? height * 2 : height);
  out.u16(1);
  out.u16(bits);
  out.u32(0);  // BI_RGB
  out.u32(0);
  out.u32(2835), out.u32(2835);  // 72 dpi
  out.u32(0), out.u32(0);
  for (size_t i = 0; i < paletteSize; ++i) {
    uint32_t c = i < colours.size() ? colours[i] : 0;
    out.u8(c & 0xff), out.u8((c >> 8) & 0xff), out.u8(c >> 16), out.u8(0);
  }
  for (int y = height - 1; y >= 0; --y) {
    size_t row = out.size();
    uint32_t acc = 0;
    int filled = 0;
    for (int x = 0; x < width; ++x) {
      int index = pixel(x, y);
      if (bits == 24) {
        uint32_t c = colours[index];
        out.u8(c & 0xff), out.u8((c >> 8) & 0xff), out.u8(c >> 16);
        continue;
      }
      acc = (acc << bits) | static_cast<uint32_t>(index);
      filled += bits;
      if (filled == 8) out.u8(acc), acc = 0, filled = 0;
    }
    if (filled) out.u8(acc << (8 - filled));
    out.pad4(row);
  }
  return out;
}

Bytes andMask(const Image &image) {
  Bytes out;
  for (int y = image.height - 1; y >= 0; --y) {
    size_t row = out.size();
    uint32_t acc = 0;
    int filled = 0;
    for (int x = 0; x < image.width; ++x) {
      acc = (acc << 1) | (image.masked[y * image.width + x] ? 1u : 0u);
      if (++filled == 8) out.u8(acc), acc = 0, filled = 0;
    }
    if (filled) out.u8(acc << (8 - filled));
    out.pad4(row);
  }
  return out;
}

Bytes bitmapFile(const std::string &path, const std::vector<Image> &images) {
  const Image &first = images.front();
  int width = 0;
  for (const Image &image : images) {
    if (image.height != first.height || image.bits != first.bits || image.palette.colours != first.palette.colours)
      fail(path, 0, "a strip's images share height, colour depth and palette");
    width += image.width;
  }
  Bytes info = dib(width, first.height, first.bits, first.palette.colours, false, [&](int x, int y) {
    for (const Image &image : images) {
      if (x < image.width) return image.pixels[y * image.width + x];
      x -= image.width;
    }
    return 0;
  });
  size_t paletteBytes = first.bits <= 8 ? (4u << first.bits) : 0;
  Bytes out;
  out.u8('B'), out.u8('M');
  out.u32(14 + info.size());
  out.u32(0);
  out.u32(14 + 40 + paletteBytes);
  out.append(info);
  return out;
}

Bytes iconFile(const std::vector<Image> &images) {
  std::vector<Bytes> bodies;
  for (const Image &image : images) {
    Bytes body = dib(image.width, image.height, image.bits, image.palette.colours, true, [&](int x, int y) {
      return image.masked[y * image.width + x] ? 0 : image.pixels[y * image.width + x];
    });
    body.append(andMask(image));
    bodies.push_back(std::move(body));
  }
  Bytes out;
  out.u16(0), out.u16(1), out.u16(images.size());
  size_t offset = 6 + 16 * images.size();
  for (size_t i = 0; i < images.size(); ++i) {
    const Image &image = images[i];
    out.u8(image.width >= 256 ? 0 : image.width);
    out.u8(image.height >= 256 ? 0 : image.height);
    out.u8(image.bits < 8 ? (1u << image.bits) : 0);
    out.u8(0);
    out.u16(1);
    out.u16(image.bits);
    out.u32(bodies[i].size());
    out.u32(offset);
    offset += bodies[i].size();
  }
  for (const Bytes &body : bodies) out.append(body);
  return out;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::cerr << "usage: art <source.art> <output.bmp|output.ico>\n";
    return 2;
  }
  std::string source = argv[1], output = argv[2];
  std::vector<Image> images = readSource(source);
  bool icon = output.size() > 4 && output.substr(output.size() - 4) == ".ico";
  Bytes bytes = icon ? iconFile(images) : bitmapFile(source, images);
  std::ofstream out(output, std::ios::binary);
  out.write(reinterpret_cast<const char *>(bytes.data().data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) fail(output, 0, "cannot write");
  return 0;
}
