/*
 * Checks how the saver's arguments and an optional host window string become a command, and how
 * lenient the two handle readers are. The dispatch rows all run through one parameterised body,
 * which parses a row's input and compares the action, the window, whether a window was given and
 * whether an error text is set. The readers are also called directly for edge cases. The rows
 * share no state, so their order does not matter.
 */
#include "saver/command_line.h"

#include <gtest/gtest.h>

#include <limits>

namespace zentrova::saver {
namespace {

using Args = std::vector<std::string>;

// Rows fill this by position, so reordering fields means reordering every row. The first three
// fields are the label and the input, the rest the expected result.
struct DispatchCase {
  // Also becomes the generated test's name suffix, so it must be unique in the table and hold only
  // letters, digits or underscores.
  const char* name;
  Args args;
  // Unparsed text. With no arguments, nullopt gives full screen, while "none" is present but
  // unreadable and gives a usage error.
  std::optional<std::string> xscreensaver_window;
  SaverAction action;
  std::int64_t window;
  // Tells a missing handle from one that reads as 0: "/p" alone expects 0 and false, "/p window"
  // expects 0 and true.
  bool window_given;
};

class DispatchTest : public testing::TestWithParam<DispatchCase> {};

TEST_P(DispatchTest, ChoosesTheRunAndItsWindow) {
  const DispatchCase& c = GetParam();
  const SaverCommand command = ParseSaverCommandLine(c.args, c.xscreensaver_window);
  EXPECT_EQ(command.action, c.action);
  EXPECT_EQ(command.window, c.window);
  EXPECT_EQ(command.window_given, c.window_given);
  // Holds both ways: a usage error must carry a text, and any other action must leave it empty.
  EXPECT_EQ(command.error.empty(), c.action != SaverAction::kUsageError);
}

constexpr auto kFull = SaverAction::kFullScreen;
constexpr auto kPreview = SaverAction::kPreview;
constexpr auto kChange = SaverAction::kChangePassword;
constexpr auto kEnd = SaverAction::kEnd;
constexpr auto kHost = SaverAction::kHostWindow;
constexpr auto kRoot = SaverAction::kHostRoot;
constexpr auto kError = SaverAction::kUsageError;

// Number rules differ by mode. "/p" takes hex, so "$1F" is 1*16+15 = 31, while "/a" reads decimal
// only and "0x10" stops at the x, giving 0. "-window-id" is strict: trailing junk, zero and
// 0x100000000, one past the 32-bit maximum, are errors. The host window counts only with no
// arguments or with "-root"; even an empty first argument rules it out.
INSTANTIATE_TEST_SUITE_P(
    Table, DispatchTest,
    testing::Values(
        DispatchCase{"NoArgument", {}, std::nullopt, kFull, 0, false},
        DispatchCase{"SlashS", {"/s"}, std::nullopt, kFull, 0, false},
        DispatchCase{"DashCapitalS", {"-S"}, std::nullopt, kFull, 0, false},
        DispatchCase{"BareLetter", {"s"}, std::nullopt, kFull, 0, false},
        DispatchCase{"SWithSuffix", {"/s:5"}, std::nullopt, kFull, 0, false},
        DispatchCase{"FirstCharacterNotExamined", {"xs"}, std::nullopt, kFull, 0, false},
        DispatchCase{"EmptyFirstArgumentIsNoMode", {""}, std::nullopt, kFull, 0, false},
        DispatchCase{"EmptyFirstArgumentIgnoresTheHostWindow", {""}, "0x400001", kFull, 0, false},
        DispatchCase{"ConfigureEnds", {"/c"}, std::nullopt, kEnd, 0, false},
        DispatchCase{"ConfigureWithHandleEnds", {"/c:1234"}, std::nullopt, kEnd, 0, false},
        DispatchCase{"CapitalCEnds", {"C"}, std::nullopt, kEnd, 0, false},
        DispatchCase{"UnknownLetterEnds", {"/x"}, std::nullopt, kEnd, 0, false},
        DispatchCase{"PreviewWithHandle", {"/p", "1234"}, std::nullopt, kPreview, 1234, true},
        DispatchCase{"PreviewCapital", {"-P", "77"}, std::nullopt, kPreview, 77, true},
        DispatchCase{"PreviewWithoutHandle", {"/p"}, std::nullopt, kPreview, 0, false},
        DispatchCase{"PreviewHexDollar", {"/p", "$1F"}, std::nullopt, kPreview, 31, true},
        DispatchCase{"PreviewHex0x", {"/p", "0x400001"}, std::nullopt, kPreview, 0x400001, true},
        DispatchCase{"PreviewLeadingBlanksAndJunk", {"/p", "  42abc"}, std::nullopt, kPreview, 42, true},
        DispatchCase{"PreviewNoNumber", {"/p", "window"}, std::nullopt, kPreview, 0, true},
        DispatchCase{"PreviewNegative", {"/p", "-5"}, std::nullopt, kPreview, -5, true},
        DispatchCase{"PasswordChangeWithParent", {"/a", "987"}, std::nullopt, kChange, 987, true},
        DispatchCase{"PasswordChangeWithoutParent", {"/a"}, std::nullopt, kChange, 0, false},
        DispatchCase{"PasswordChangeEmptyParent", {"/a", ""}, std::nullopt, kChange, 0, true},
        DispatchCase{"PasswordChangeDecimalOnly", {"/a", "0x10"}, std::nullopt, kChange, 0, true},
        DispatchCase{"PasswordChangeNegative", {"A", "-12z"}, std::nullopt, kChange, -12, true},
        DispatchCase{"WindowIdHex", {"-window-id", "0x2a00007"}, std::nullopt, kHost, 0x2a00007, true},
        DispatchCase{"WindowIdDecimal", {"-window-id", "44040199"}, std::nullopt, kHost, 44040199, true},
        DispatchCase{"WindowIdMissing", {"-window-id"}, std::nullopt, kError, 0, false},
        DispatchCase{"WindowIdNotANumber", {"-window-id", "12ab"}, std::nullopt, kError, 0, false},
        DispatchCase{"WindowIdZero", {"-window-id", "0"}, std::nullopt, kError, 0, false},
        DispatchCase{"WindowIdBeyond32Bits", {"-window-id", "0x100000000"}, std::nullopt, kError, 0, false},
        DispatchCase{"RootAlone", {"-root"}, std::nullopt, kRoot, 0, false},
        DispatchCase{"RootWithHostWindow", {"-root"}, "0x1c00003", kHost, 0x1c00003, true},
        DispatchCase{"HostWindowWithoutArguments", {}, "29360131", kHost, 29360131, true},
        DispatchCase{"BadHostWindow", {}, "none", kError, 0, false},
        DispatchCase{"ExplicitFullScreenWinsOverHostWindow", {"/s"}, "0x1c00003", kFull, 0, false}),
    [](const testing::TestParamInfo<DispatchCase>& param_info) { return std::string(param_info.param.name); });

TEST(ReadPreviewHandleTest, SaturatesInsteadOfOverflowing) {
  // The value is far above the 64-bit maximum of about 9.2e18, so the result sticks at that limit.
  EXPECT_EQ(ReadPreviewHandle("99999999999999999999999"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(ReadPreviewHandle("+15"), 15);
  // A hex prefix with no digits after it reads as 0.
  EXPECT_EQ(ReadPreviewHandle("0x"), 0);
  EXPECT_EQ(ReadPreviewHandle(""), 0);
}

// Bad input is not reported: the digits read so far are the result, or 0 if there are none.
TEST(ReadDecimalHandleTest, StopsAtTheFirstNonDigit) {
  EXPECT_EQ(ReadDecimalHandle("12 34"), 12);
  EXPECT_EQ(ReadDecimalHandle(" 12"), 0);  // no blanks are skipped
  EXPECT_EQ(ReadDecimalHandle("-"), 0);
}

}  // namespace
}  // namespace zentrova::saver
