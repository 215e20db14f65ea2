#include "tools/zentrova_calc/calc.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace zentrova::calc {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

const model::Moment kNow = *model::Moment::FromFields(2021, 5, 6, 7, 8, 9);

struct Outcome {
  int code;
  std::string out, err;
};

Outcome RunWith(std::vector<std::string> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int code = Run(args, in, out, err, kNow);
  return {code, out.str(), err.str()};
}

TEST(ZentrovaCalc, JsonOfTheNinthOfApril2020) {
  const Outcome o = RunWith({"--at", "2020-04-09T03:25", "--type", "0", "--json"});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_THAT(o.out,
              StartsWith("{\"moment\":\"2020-04-09T03:25:00\",\"view\":\"all\",\"storage\":\"single\","
                         "\"types\":[{\"index\":0,\"day\":1.68286479,\"combined\":3.36572146,\"percent\":84,"
                         "\"band\":8,\"point_band\":3,\"mood\":1},"));
  EXPECT_THAT(o.out, HasSubstr("\"luck\":{\"type\":0,\"best\":205,\"before30\":1224,\"before70\":19,"
                               "\"after70\":392,\"after30\":627,\"caption\":\"20:24 ~ 00:19, 06:32 ~ 10:27\","
                               "\"points\":[{\"memory\":1,\"percent\":88,\"minute\":257,"));
  EXPECT_EQ(o.out.back(), '\n');
}

TEST(ZentrovaCalc, DefaultMomentIsNowAndViewBirthShowsTheBirthMoment) {
  EXPECT_THAT(RunWith({"--json"}).out, StartsWith("{\"moment\":\"2021-05-06T07:08:09\",\"view\":\"all\""));
  EXPECT_THAT(RunWith({"--json", "--view", "birth", "--birth", "1990-03-01T08:30"}).out,
              StartsWith("{\"moment\":\"1990-03-01T08:30:00\",\"view\":\"birth\""));
}

TEST(ZentrovaCalc, DoubleStorageDiffersOnTheLastDayOfTheYear) {
  const std::string single = RunWith({"--at", "2023-12-31T00:00", "--json"}).out;
  const std::string dbl = RunWith({"--at", "2023-12-31T00:00", "--json", "--storage", "double"}).out;
  EXPECT_THAT(single, HasSubstr("{\"index\":6,\"day\":2,\"combined\":4,\"percent\":100,"));
  EXPECT_THAT(dbl, HasSubstr("\"storage\":\"double\""));
  EXPECT_THAT(
      dbl,
      HasSubstr("{\"index\":6,\"day\":1.9999999999999847,\"combined\":3.9999999999999694,\"percent\":99,"));
}

TEST(ZentrovaCalc, TableNamesTypesAndFavourableTime) {
  const Outcome o = RunWith({"--at", "2020-04-09T03:25:40", "--type", "0"});
  ASSERT_EQ(o.code, 0);
  EXPECT_THAT(o.out, HasSubstr("Moment 2020-04-09T03:25:40"));
  EXPECT_THAT(o.out, HasSubstr("Favourable time: 20:24 ~ 00:19, 06:32 ~ 10:27"));
  EXPECT_THAT(o.out, HasSubstr("04:17  type 1  88%"));
}

TEST(ZentrovaCalc, BadInputGivesOneLineAndCodeTwo) {
  const std::vector<std::vector<std::string>> bad = {{"--at", "2023-02-29T00:00"},
                                                     {"--at", "10000-01-01T00:00"},
                                                     {"--at", "0000-01-01T00:00"},
                                                     {"--at"},
                                                     {"--frobnicate"},
                                                     {"--type", "7"},
                                                     {"--type", "-1"},
                                                     {"--view", "your"},
                                                     {"--view", "birth"},
                                                     {"--view", "mine"},
                                                     {"--storage", "half"},
                                                     {"--birth", "1990-03-01"},
                                                     {"--at", "2020-04-09T03:25:99"}};
  for (const auto& args : bad) {
    const Outcome o = RunWith(args);
    EXPECT_EQ(o.code, 2) << args[0];
    EXPECT_TRUE(o.out.empty()) << args[0];
    EXPECT_THAT(o.err, StartsWith("zentrova-calc: "));
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
}

TEST(ZentrovaCalc, BatchAnswersEveryLineAndGoesOnAfterErrors) {
  const Outcome o = RunWith({"--batch"},
                            "--at 2020-04-09T03:25 --type 0\n"
                            "\n"
                            "--type 9\n"
                            "--at 2019-01-01T00:00 --storage double\n"
                            "--at 2019-02-30T00:00\n");
  ASSERT_EQ(o.code, 0);
  std::istringstream lines(o.out);
  std::vector<std::string> got;
  for (std::string l; std::getline(lines, l);) got.push_back(l);
  ASSERT_EQ(got.size(), 4u) << o.out;
  EXPECT_THAT(got[0], HasSubstr("\"caption\":\"20:24 ~ 00:19, 06:32 ~ 10:27\""));
  EXPECT_THAT(got[1], StartsWith("{\"error\":\"type must be 0..6"));
  EXPECT_THAT(got[2],
              HasSubstr("\"moment\":\"2019-01-01T00:00:00\",\"view\":\"all\",\"storage\":\"double\""));
  EXPECT_THAT(got[3], StartsWith("{\"error\":"));
}

}  // namespace
}  // namespace zentrova::calc
