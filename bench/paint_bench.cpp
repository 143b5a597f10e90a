// Paint and pictures: a palette colour and an opacity change on a truck's
// material (allocation-free), a gallery photo made into a skin (checked,
// decoded, scaled to the skin size and encoded as our PNG), and a 1280 x 720
// screenshot encoded and written atomically.

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <filesystem>

#include "AllocationCounter.hpp"
#include "NullBackend.hpp"
#include "paint/MudarCorMaterial.hpp"
#include "paint/SkinImport.hpp"
#include "platform/core/Engine.hpp"
#include "platform/image/ImageCodec.hpp"
#include "platform/os/AtomicFile.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Slider.hpp"

namespace boleia::bench {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// One iteration: a palette button pressed, then the opacity slider moved.
void BM_PaletteApply(benchmark::State& state) {
  Engine engine;
  engine.log().setConsoleLevel(LogLevel::Warn);
  engine.setPreferences(std::make_unique<Preferences>(std::make_unique<NullBackend>()));
  engine.createScene("Oficina");
  std::vector<Button*> buttons;
  for (int i = 0; i < 8; ++i) buttons.push_back(&engine.createObject("Cor").addComponent<Button>());
  Slider& slider = engine.createObject("Opacidade").addComponent<Slider>();
  GameObject& o = engine.createObject("Paleta");
  o.setActive(false);
  auto& paint = o.addComponent<MudarCorMaterial>();
  paint.materialAlvo.material = std::make_shared<Material>("Pintura");
  for (int i = 0; i < 8; ++i) paint.coresDisponiveis.push_back({0.1f * i, 0.5f, 1.f - 0.1f * i, 1.f});
  for (Button* b : buttons) paint.botoesCores.emplace_back(b);
  paint.sliderOpacidade = &slider;
  o.setActive(true);
  engine.frame(kFrame);
  int i = 0;
  const auto press = [&] {
    buttons[static_cast<std::size_t>(i % 8)]->click();
    slider.setValue(static_cast<float>(i % 10) * 0.1f + 0.05f);
    ++i;
  };
  for (int k = 0; k < 20; ++k) press();  // first-touch growth (the stored keys)
  for (auto _ : state) press();
  constexpr int kCounted = 1000;
  const std::uint64_t before = allocationCount();
  for (int k = 0; k < kCounted; ++k) press();
  state.counters["allocs/change"] = static_cast<double>(allocationCount() - before) / kCounted;
  benchmark::DoNotOptimize(paint.materialAlvo.material->color());
}
BENCHMARK(BM_PaletteApply);

// A photo-like JPEG of side × side (smooth gradients and fine detail).
std::vector<std::uint8_t> photo(int side) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(side) * side * 3);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * side + x) * 3];
      p[0] = static_cast<std::uint8_t>(x * 255 / side);
      p[1] = static_cast<std::uint8_t>(y * 255 / side);
      p[2] = static_cast<std::uint8_t>(((x * 7) ^ (y * 13)) & 0xff);
    }
  tjhandle tj = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  tjCompress2(tj, rgb.data(), side, 0, side, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90, 0);
  std::vector<std::uint8_t> out(jpeg, jpeg + size);
  tjFree(jpeg);
  tjDestroy(tj);
  return out;
}

void BM_SkinImport(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = photo(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SkinPicture picture;
    std::string error;
    if (!importSkin(bytes, picture, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(picture.png.data());
  }
  state.counters["jpeg_kB"] = static_cast<double>(bytes.size()) / 1024.0;
}
BENCHMARK(BM_SkinImport)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);

// What the camera button does after the capture: PNG of the RGB frame, then
// the atomic write (temporary file, fsync, rename).
void BM_ScreenshotWrite(benchmark::State& state) {
  const int w = 1280, h = 720;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>((i / 3 % w) * 255 / w);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "boleia-bench-shot.png";
  std::vector<std::uint8_t> png;
  for (auto _ : state) {
    std::string error;
    png.clear();
    if (!encodePngToMemory(w, h, rgb, png, error, PngEffort::Fast) || !writeFileAtomic(file, png, error))
      state.SkipWithError(error.c_str());
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_ScreenshotWrite)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace boleia::bench
