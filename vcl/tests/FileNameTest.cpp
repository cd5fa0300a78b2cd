// The file name that a typed or pasted text stands for.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "vcl/FileName.h"

namespace {

struct FileNameCase {
  std::string text;
  // On Windows; on Linux every text is its name exactly.
  std::string windowsName;
};

const FileNameCase kFileNameCases[] = {
    {R"("C:\辞書\元 の.txt")", R"(C:\辞書\元 の.txt)"},
    {R"(  "a b.txt"  )", "a b.txt"},
    {R"(""a.txt"")", R"("a.txt")"},
    {R"("a.txt)", R"("a.txt)"},
    {R"(a"b".txt)", R"(a"b".txt)"},
    {R"(" ")", " "},
    {R"(")", R"(")"},
    {"  a.txt ", "  a.txt "},
};

TEST(FileNameFromText, TakesOffOnePairOfQuotesOnWindowsOnly) {
  for (const FileNameCase& c : kFileNameCases) {
    SCOPED_TRACE(c.text);
#ifdef _WIN32
    EXPECT_EQ(vcl::FileNameFromText(c.text), std::filesystem::u8path(c.windowsName));
#else
    EXPECT_EQ(vcl::FileNameFromText(c.text).native(), c.text);
#endif
  }
}

}  // namespace
