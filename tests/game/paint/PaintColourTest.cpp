// The paint palette with its opacity slider, and the two colour savers.

#include <memory>

#include "game/GameFixture.hpp"
#include "paint/HtmlColor.hpp"
#include "paint/MaterialColorSaver.hpp"
#include "paint/MudarCorMaterial.hpp"
#include "paint/SalvarCorMaterial.hpp"
#include "platform/render/Material.hpp"
#include "platform/resources/ResourceLibrary.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Slider.hpp"

namespace boleia::test {
namespace {

// The three entries differ from one another and from the material's starting colour, so a check
// can tell which one was painted. The glass entry has its own alpha, 0.5, which is written as 80.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlueGlass{0, 0, 1, 0.5f};

// Each channel is clamped to 0..1, multiplied by 255 and rounded: 0.2 gives 51, written 33, while
// 1.5 becomes FF and -1 becomes 00. In the short forms each digit is doubled, so the 8 in #0F08
// reads as 88, which is 136.
TEST(HtmlColor, WritesUpperCaseRoundedChannelsAndReadsEveryForm) {
  EXPECT_EQ(toHtmlColor({1, 0, 0, 1}), "#FF0000FF");
  EXPECT_EQ(toHtmlColor({0.5f, 0.2f, 1.5f, -1.f}), "#8033FF00");  // 127.5 rounds up; clamped
  struct Case {
    const char* text;
    std::optional<Color> colour;
  } cases[] = {
      {"#FF000080", Color{1, 0, 0, 128 / 255.f}},
      {"#ff0000", Color{1, 0, 0, 1}},
      {"#0f0", Color{0, 1, 0, 1}},
      {"#0F08", Color{0, 1, 0, 136 / 255.f}},
      {"", std::nullopt},
      {"FF0000FF", std::nullopt},
      {"#FF000", std::nullopt},
      {"#GG0000", std::nullopt},
      {"#FF0000FF00", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = parseHtmlColor(c.text);
    ASSERT_EQ(got.has_value(), c.colour.has_value());
    // Refused text has no colour to compare, and an empty optional must not be dereferenced.
    if (got) {
      EXPECT_EQ(*got, *c.colour);
    }
  }
  // What is written reads back as the same bytes.
  const Color odd{0.3f, 0.61f, 0.07f, 0.4f};
  // Compares text and not floats, because a channel is rounded to a byte when written: 0.61
  // becomes 156 and reads back as about 0.612.
  EXPECT_EQ(toHtmlColor(*parseHtmlColor(toHtmlColor(odd))), toHtmlColor(odd));
}

class Paint : public GameFixture {
 protected:
  // The components find the material by the name Cabine, so it is in the library before any of
  // them is built. Its colour is neither white nor a palette entry, which makes an untouched
  // material easy to recognise.
  void SetUp() override {
    GameFixture::SetUp();
    body = std::make_shared<Material>("Cabine");
    body->setColor({0.2f, 0.3f, 0.4f, 0.9f});
    ResourceLibrary::of(*engine).add("Cabine", body);
  }

  struct Palette {
    MudarCorMaterial* paint = nullptr;
    std::vector<Button*> buttons;
    Slider* slider = nullptr;
  };
  // Three palette entries, `buttonCount` buttons, a slider from 0 to 2 set at
  // 1.5 in the scene (so its value and its normalised position differ).
  Palette palette(int buttonCount = 3, bool withSlider = true) {
    Palette p;
    GameObject& canvas = object("Pintura");
    for (int i = 0; i < buttonCount; ++i)
      p.buttons.push_back(&canvas.addComponent<Button>());  // one object is enough: ids by index
    if (withSlider) {
      p.slider = &object("Opacidade", &canvas).addComponent<Slider>();
      // The range is set before the value so that 1.5 already lies inside it, and the value is set
      // without notifying listeners.
      p.slider->setMaxValue(2.f);
      p.slider->setValueWithoutNotify(1.5f);
    }
    GameObject& o = object("Paleta");
    // Kept inactive while the fields are filled, so that the component starts with its material,
    // colours, buttons and slider in place.
    o.setActive(false);
    p.paint = &add<MudarCorMaterial>(o);
    p.paint->materialAlvo.name = "Cabine";
    p.paint->coresDisponiveis = {kRed, kGreen, kBlueGlass};
    for (Button* b : p.buttons) p.paint->botoesCores.emplace_back(b);
    if (p.slider) p.paint->sliderOpacidade = p.slider;
    o.setActive(true);
    frames(1);
    return p;
  }
  std::shared_ptr<Material> body;
};

// A first run must not make the paint invisible: nothing stored, nothing applied.
TEST_F(Paint, FirstRunKeepsTheAlphaAndTheSlidersSceneValue) {
  const Palette p = palette();
  EXPECT_EQ(body->color(), (Color{0.2f, 0.3f, 0.4f, 0.9f}));
  EXPECT_FLOAT_EQ(p.slider->value(), 1.5f);
  // The keys must stay absent too: a start that stored its defaults would make the next start look
  // like a restore.
  EXPECT_FALSE(prefs().hasKey("opacidadeSelecionada"));
  EXPECT_FALSE(prefs().hasKey("posicaoSliderOpacidade"));
  EXPECT_FALSE(prefs().hasKey("corSelecionada"));
}

TEST_F(Paint, PaletteButtonsPaintTheirEntryAndAnExtraButtonIsInert) {
  // The fourth button has index 3, one past the last of the three colours.
  const Palette p = palette(4);
  p.paint->MudarCor(2);
  EXPECT_EQ(body->color(), kBlueGlass);
  EXPECT_EQ(prefs().getString("corSelecionada"), "#0000FF80");
  p.buttons[0]->onClick().invoke();
  EXPECT_EQ(body->color(), kRed);
  p.buttons[3]->onClick().invoke();
  // Neither index 3 nor -1 may change the material or the stored colour, so both still hold the
  // red painted by the first button.
  p.paint->MudarCor(-1);
  EXPECT_EQ(body->color(), kRed);
  EXPECT_EQ(prefs().getString("corSelecionada"), "#FF0000FF");
}

TEST_F(Paint, TheSliderSetsTheAlphaAndAPaletteColourResetsIt) {
  const Palette p = palette();
  p.paint->MudarCor(0);
  // The alpha takes the slider's value as it is, 0.4, while the stored position is normalised over
  // the range 0 to 2: 0.4 / 2 = 0.2.
  p.slider->setValue(0.4f);
  EXPECT_EQ(body->color(), (Color{1, 0, 0, 0.4f}));
  EXPECT_FLOAT_EQ(prefs().getFloat("opacidadeSelecionada"), 0.4f);
  EXPECT_FLOAT_EQ(prefs().getFloat("posicaoSliderOpacidade"), 0.2f);
  // Green brings its own alpha of 1, which replaces the 0.4, but the slider is not moved to match.
  p.paint->MudarCor(1);
  EXPECT_EQ(body->color(), kGreen);
  EXPECT_FLOAT_EQ(p.slider->value(), 0.4f);
}

class PaintRestored : public Paint {
 protected:
  // The stored position disagrees with the alpha on purpose: 0.5 on a slider from 0 to 2 would be
  // 1.0, so a slider found at 0.4 must have followed the alpha.
  std::vector<PrefEntry> initialStore() override {
    return {{"corSelecionada", std::string("#FF0000FF")},
            {"opacidadeSelecionada", 0.4f},
            {"posicaoSliderOpacidade", 0.5f}};
  }
};

// Colour first, then alpha. Applying the alpha writes the slider's position
// before that key is read, so the slider stays where the alpha put it; the
// listener is not attached yet, so the opacity is applied once.
TEST_F(PaintRestored, NextStartRestoresTheColourThenTheAlphaThenTheSlider) {
  const Palette p = palette();
  EXPECT_EQ(body->color(), (Color{1, 0, 0, 0.4f}));
  EXPECT_FLOAT_EQ(p.slider->value(), 0.4f);
  EXPECT_FLOAT_EQ(prefs().getFloat("opacidadeSelecionada"), 0.4f);
  EXPECT_FLOAT_EQ(prefs().getFloat("posicaoSliderOpacidade"), 0.2f);
}

class PaintOutOfRange : public Paint {
 protected:
  // Each entry breaks a different rule: a colour without the leading #, an alpha above 1 and a
  // position below 0.
  std::vector<PrefEntry> initialStore() override {
    return {{"corSelecionada", std::string("vermelho")},
            {"opacidadeSelecionada", 1.5f},
            {"posicaoSliderOpacidade", -0.5f}};
  }
};

TEST_F(PaintOutOfRange, BadStoredValuesAreNotApplied) {
  const Palette p = palette();
  // Clamping the stored values would have given alpha 1 and a slider at 0, so these checks tell
  // refusing from clamping.
  EXPECT_EQ(body->color(), (Color{0.2f, 0.3f, 0.4f, 0.9f}));
  EXPECT_FLOAT_EQ(p.slider->value(), 1.5f);
}

TEST_F(Paint, WithoutASliderThePaletteStillWorks) {
  const Palette p = palette(3, false);
  p.paint->MudarCor(1);
  EXPECT_EQ(body->color(), kGreen);
  // Painting from the palette stores the colour key alone; the opacity key is left out even though
  // the colour has an alpha.
  EXPECT_FALSE(prefs().hasKey("opacidadeSelecionada"));
}

TEST_F(Paint, ColourSaverKeepsAllFourChannelsAndDefaultsPerChannel) {
  // Only green is stored, before the component starts, so the other three channels must fall back
  // to 1 one by one.
  prefs().setFloat("casco_g", 0.5f);
  GameObject& o = object("Salvar");
  o.setActive(false);
  auto& saver = add<SalvarCorMaterial>(o);
  saver.material.name = "Cabine";
  saver.chavePrefs = "casco";
  o.setActive(true);
  frames(1);
  EXPECT_EQ(body->color(), (Color{1, 0.5f, 1, 1}));

  body->setColor({0.1f, 0.2f, 0.3f, 0.4f});
  // Counted just before the call, so a higher count shows that saving reaches the backend at once.
  const std::size_t saves = backend->writes().size();
  call(saver, "SalvarCorAtual");
  EXPECT_GT(backend->writes().size(), saves);
  EXPECT_FLOAT_EQ(prefs().getFloat("casco_r"), 0.1f);
  EXPECT_FLOAT_EQ(prefs().getFloat("casco_a"), 0.4f);
  EXPECT_TRUE(engine->log().contains("Cor salva no Armazem com a chave: casco"));
  EXPECT_TRUE(engine->log().contains("Opacidade salva no Armazem com a chave: casco_a"));
}

TEST_F(Paint, SalvarCorMaterialPaintsWhiteWhenNothingIsStored) {
  GameObject& o = object("Salvar");
  o.setActive(false);
  add<SalvarCorMaterial>(o).material.name = "Cabine";
  o.setActive(true);
  frames(1);
  // With no keys at all, the four defaults of 1 add up to opaque white and replace the scene's own
  // colour. MaterialColorSaver, tested next, leaves the material alone in that case.
  EXPECT_EQ(body->color(), Color::white());
}

TEST_F(Paint, MaterialColorSaverRestoresOpaqueAndResetForgets) {
  // Every call makes a new object and component over the same store, which stands in for another
  // start of the game. The earlier savers stay in the scene, so the first pointer can still be
  // used later.
  const auto make = [&] {
    GameObject& o = object("Cor");
    o.setActive(false);
    auto& saver = add<MaterialColorSaver>(o);
    saver.material.name = "Cabine";
    o.setActive(true);
    frames(1);
    return &saver;
  };
  MaterialColorSaver* saver = make();
  EXPECT_EQ(body->color(), (Color{0.2f, 0.3f, 0.4f, 0.9f}));  // nothing stored: untouched
  const std::size_t saves = backend->writes().size();
  call(*saver, "SaveMaterialColor");
  EXPECT_GT(backend->writes().size(), saves);
  // Alpha is never stored by this saver, which is why the restore below gives 1 and neither the
  // 0.9 at saving nor the 0.3 set since.
  EXPECT_FALSE(prefs().hasKey("materialColor_a"));

  body->setColor({0, 0, 0, 0.3f});
  make();  // the next start
  EXPECT_EQ(body->color(), (Color{0.2f, 0.3f, 0.4f, 1.f}));

  call(*saver, "ResetMaterialColor");
  EXPECT_EQ(body->color(), Color::white());
  for (const char* k : {"materialColor_r", "materialColor_g", "materialColor_b"})
    EXPECT_FALSE(prefs().hasKey(k));
  // Red is set after the reset; if a key had survived, the next start would paint over it.
  body->setColor(kRed);
  make();
  EXPECT_EQ(body->color(), kRed);
}

}  // namespace
}  // namespace boleia::test
