// The session script's parser, in process.

#include "qa/Script.hpp"

#include <gtest/gtest.h>

#include "e2e/GameProcess.hpp"

namespace boleia {
namespace {

TEST(ScriptTest, ReadsWordsQuotesEscapesAndRestOfLineTexts) {
  std::string error;
  const auto script = Script::parse(
      "press \"Canvas/Botão Comprar\"\n"
      "  # indented comment\n"
      "type Canvas/Nome   João da Silva  \n"
      "type Canvas/Nome \"\"\n"
      "expect-text Canvas/Money \"R$\\u00a01.234\"\n"
      "key left shift\n"
      "hold \"right ctrl\"\n"
      "seconds 0.25\n"
      "frames 10\n"
      "slider S -3.5\n"
      "expect-pref \"Nome do jogador\" Zé\n"
      "focus off\n"
      "dump\n"
      "load Garagem\r\n",
      "s.txt", error);
  ASSERT_TRUE(script) << error;
  const auto& c = script->commands();
  // Fourteen lines give thirteen commands, because the comment line adds none. The assert stops
  // the test here on a wrong count, so the indexing below stays in range.
  ASSERT_EQ(c.size(), 13u);
  EXPECT_EQ(c[0].verb, "press");
  EXPECT_EQ(c[0].path, "Canvas/Botão Comprar");
  // Unquoted text runs to the end of the line: the spaces around it are dropped, those between its
  // words kept.
  EXPECT_EQ(c[1].text, "João da Silva");
  EXPECT_EQ(c[1].line, 3);
  EXPECT_EQ(c[2].text, "");
  EXPECT_EQ(c[3].text,
            "R$\xC2\xA0"
            "1.234");
  EXPECT_EQ(c[4].key, Key::LeftShift);
  EXPECT_EQ(c[5].verb, "hold");
  EXPECT_EQ(c[5].key, Key::RightControl);
  EXPECT_DOUBLE_EQ(c[6].number, 0.25);
  EXPECT_EQ(c[7].count, 10);
  EXPECT_DOUBLE_EQ(c[8].number, -3.5);
  EXPECT_EQ(c[9].path, "Nome do jogador");
  EXPECT_EQ(c[9].text, "Zé");
  EXPECT_FALSE(c[10].flag);
  EXPECT_EQ(c[11].verb, "dump");
  // With no argument the path stays empty and the line is still accepted.
  EXPECT_EQ(c[11].path, "");
  // The line ends in \r\n, and the carriage return must not become part of the scene name.
  EXPECT_EQ(c[12].path, "Garagem");
}

TEST(ScriptTest, BadLinesNameTheirLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"press", "s.txt:1: missing object path"},
      {"type A", "s.txt:1: missing text (use \"\" for an empty text)"},
      {"type A \"x\" y", "s.txt:1: unexpected text after the closing '\"'"},
      {"type A \"x\\", "s.txt:1: missing closing '\"'"},
      {"expect-text A \"\\u00g1\"", "s.txt:1: expected four hex digits after \\u"},
      {"press \"A\"B", "s.txt:1: expected a space after '\"'"},
      {"seconds -1", "s.txt:1: expected seconds of 0 or more"},
      {"slider A nan", "s.txt:1: expected a number, found 'nan'"},
      {"frames 1.5", "s.txt:1: expected a whole frame count of 0 or more"},
      {"key", "s.txt:1: missing key name"},
      {"expect-pref k", "s.txt:1: missing expected value"},
      {"load", "s.txt:1: missing scene name"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(Script::parse(text, "s.txt", error)) << text;
    EXPECT_EQ(error, expected) << text;
  }
}

// A script is parsed whole before it runs: it may hold a million lines, not
// one more; the file is read line by line.
TEST(ScriptTest, AScriptHoldsAtMostAMillionLines) {
  e2e::TempDir tmp;
  std::string text;
  text.reserve(2 * Script::kMaxLines + 16);
  // 999,999 comment lines plus the command below make exactly 1,000,000, the largest script
  // accepted.
  for (int i = 0; i < Script::kMaxLines - 1; ++i) text += "#\n";
  text += "frames 1\n";
  tmp.write("s.txt", text);
  std::string error;
  const auto script = Script::readFile(tmp / "s.txt", error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->commands().size(), 1u);
  // One blank line more is enough to pass the limit: it counts lines, not commands.
  tmp.write("s.txt", text + "\n");
  EXPECT_FALSE(Script::readFile(tmp / "s.txt", error));
  EXPECT_EQ(error, tmp / "s.txt" +
                       ":1000001: a script may hold at most 1000000 lines (it is read whole before it runs); "
                       "split it");
  // Parsing from memory keeps the same limit, and a last line without a newline counts too.
  EXPECT_FALSE(Script::parse(text + "frames 1", "s.txt", error));
  EXPECT_EQ(error.substr(0, 14), "s.txt:1000001:");
}

TEST(ScriptTest, PhysicsCommandsReadTheirNumbers) {
  std::string error;
  const auto script = Script::parse(
      "place \"Caminhão 1\" 1 2 3\n"
      "place A 1 2 3 0 90 0\n"
      "push A -1 0 2.5\n"
      "expect-near A 1 2 3 0.1\n"
      "physics-steps 25\n",
      "s.txt", error);
  ASSERT_TRUE(script) << error;
  const auto& c = script->commands();
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0].verb, "place");
  EXPECT_EQ(c[0].path, "Caminhão 1");
  EXPECT_EQ(c[0].numbers, (std::vector<double>{1, 2, 3}));
  // The rotation is optional: three numbers give a position alone, six add rx ry rz.
  EXPECT_EQ(c[1].numbers, (std::vector<double>{1, 2, 3, 0, 90, 0}));
  EXPECT_EQ(c[2].verb, "push");
  EXPECT_EQ(c[2].numbers, (std::vector<double>{-1, 0, 2.5}));
  EXPECT_EQ(c[3].verb, "expect-near");
  // The tolerance is stored as the fourth number, after x y z.
  EXPECT_EQ(c[3].numbers.size(), 4u);
  EXPECT_EQ(c[4].verb, "physics-steps");
  EXPECT_EQ(c[4].count, 25);

  // A fourth number after place commits the line to a full rotation, so 1 2 3 4 is refused as
  // incomplete, while push takes exactly three and calls its fourth unexpected.
  const std::pair<const char*, const char*> bad[] = {
      {"place A 1 2", "s.txt:1: missing x y z"},
      {"place A 1 2 3 4", "s.txt:1: missing rx ry rz"},
      {"push A 1 2 x", "s.txt:1: expected vx vy vz, found 'x'"},
      {"expect-near A 1 2 3 -1", "s.txt:1: expected a tolerance of 0 or more"},
      {"physics-steps 2.5", "s.txt:1: expected a whole step count of 0 or more"},
      {"push A 1 2 3 4", "s.txt:1: unexpected '4'"},
  };
  for (const auto& [text, expected] : bad) {
    EXPECT_FALSE(Script::parse(text, "s.txt", error)) << text;
    // The same error string serves all the cases, so an exact match also shows that each failure
    // replaces the previous message.
    EXPECT_EQ(error, expected) << text;
  }
}

}  // namespace
}  // namespace boleia
