#include "widgets/AccessKey.h"

#include <gtest/gtest.h>

using widgets::AccessKey;

struct AccessKeyCase {
    const char* caption;
    QChar expected; // null: no access key
};

void PrintTo(const AccessKeyCase& c, std::ostream* os) {
    *os << '"' << c.caption << '"';
}

class AccessKeyTable : public ::testing::TestWithParam<AccessKeyCase> {};

TEST_P(AccessKeyTable, CaptionGivesItsAccessLetter) {
    const AccessKeyCase& c = GetParam();
    EXPECT_EQ(AccessKey(QString::fromUtf8(c.caption)), c.expected) << c.caption;
}

INSTANTIATE_TEST_SUITE_P(
    Captions, AccessKeyTable,
    ::testing::Values(AccessKeyCase{"&OK", u'o'},        // lower-cased
                      AccessKeyCase{"A&&B", QChar()},    // a doubled "&" is a literal
                      AccessKeyCase{"&&x&y", u'y'},      // marker after a literal
                      AccessKeyCase{"X", QChar()},       // one character
                      AccessKeyCase{"&", QChar()},       //
                      AccessKeyCase{"", QChar()},        //
                      AccessKeyCase{"Save &As", u'a'},   // marker inside
                      AccessKeyCase{"OK&", QChar()},     // marker as last character
                      AccessKeyCase{"&&x&", QChar()},    // second marker as last character
                      AccessKeyCase{"a&&b&&c", QChar()}, // only one more marker is looked at
                      AccessKeyCase{"&&&a", u'a'},       // the third "&" marks "a"
                      AccessKeyCase{"Plain", QChar()},   //
                      AccessKeyCase{"&Über", QChar(0xFC)}));
