/*
 * Checks how CSV bytes become typed rows, by passing short literal texts to the reader's static
 * functions. Decode turns file bytes into UTF-8, ParseData splits the text into rows whose cells
 * are looked up by column name, and CellToInt narrows a cell to an integer or to nothing. The last
 * test runs the first two steps in a chain.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/CSVReader.h"

using namespace game;
using Rows = CSVReader::Rows;

namespace {
// Throws when the column is missing or the cell is not an int, so a wrongly typed cell fails the
// test.
int Int(const CSVReader::Row& row, const std::string& column) { return std::get<int>(row.at(column)); }
} // namespace

TEST(CSVReaderTest, ParsesCellsAsIntegersFloatsOrTexts) {
    // Past the C++ escapes, the second Name holds a backslash and an n, which become a real line
    // break, and the last Note is """q\""", of which only q is left.
    const Rows rows = CSVReader::ParseData("No,Name,Weight,Note\n1,\"3\",2.5,\"a, b\"\n2,x\\ny,-4,\"\"\"q\\\"\"\"\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Int(rows[0], "No"), 1);
    EXPECT_EQ(Int(rows[0], "Name"), 3) << "a digit between quotes is an integer";
    EXPECT_FLOAT_EQ(std::get<float>(rows[0].at("Weight")), 2.5f);
    EXPECT_EQ(std::get<std::string>(rows[0].at("Note")), "a, b") << "a comma between quotes stays in its cell";
    EXPECT_EQ(std::get<std::string>(rows[1].at("Name")), "x\ny");
    EXPECT_EQ(Int(rows[1], "Weight"), -4);
    EXPECT_EQ(std::get<std::string>(rows[1].at("Note")), "q");
}

TEST(CSVReaderTest, FloatCellsAreDecimalWithoutSpacesOrHexadecimal) {
    const Rows rows = CSVReader::ParseData("No,A,B,C,D,E,F,G,H\n1,-.5,1e3,0x1p3,\"1.5 \",1e,1e99, 2.5,- 2.5\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FLOAT_EQ(std::get<float>(rows[0].at("A")), -0.5f);
    EXPECT_FLOAT_EQ(std::get<float>(rows[0].at("B")), 1000.0f);
    // In turn: hexadecimal, a trailing space, an exponent without digits, a number beyond the
    // float range, a leading space, and a space after the sign.
    for (const char* text : {"C", "D", "E", "F", "G", "H"})
        EXPECT_TRUE(std::holds_alternative<std::string>(rows[0].at(text))) << text << " stays text";
}

TEST(CSVReaderTest, TheFirstLineWithAnEmptyFirstCellEndsTheTable) {
    struct Case {
        const char* name;
        std::string text;
        size_t rows;
    };
    // LF CR counts as one break, so in LF CR LF the last LF closes an empty first line and the
    // table ends with no rows. Rows after the ending line are dropped even when they are well
    // formed, as 3,3 is.
    const Case cases[] = {
        {"trailing line break", "No,A\n1,1\n2,2\n", 2},
        {"empty line in the middle", "No,A\n1,1\n\n3,3\n", 1},
        {"line starting with a comma", "No,A\n1,1\n,2\n3,3\n", 1},
        {"CR LF breaks", "No,A\r\n1,1\r\n2,2\r\n", 2},
        {"LF CR is one break", "No,A\n\r1,1\n\r2,2", 2},
        {"LF CR LF is two breaks", "No,A\n\r\n1,1\n", 0},
        {"lone CR breaks", "No,A\r1,1\r2,2", 2},
        {"header only", "No,A", 0},
        {"nothing", "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CSVReader::ParseData(c.text).size(), c.rows) << c.name;
}

TEST(CSVReaderTest, ShortLinesLackTheirLastColumnsAndExtraCellsAreIgnored) {
    const Rows rows = CSVReader::ParseData("No,A,B\n1,2\n2,3,4,5\n");
    ASSERT_EQ(rows.size(), 2u);
    // The column is absent from the row, not present and empty, so at("B") would throw.
    EXPECT_EQ(rows[0].count("B"), 0u);
    EXPECT_EQ(rows[1].size(), 3u);
}

TEST(CSVReaderTest, CellToIntReadsTheValueAsTextStrictly) {
    EXPECT_EQ(CSVReader::CellToInt(7), 7);
    EXPECT_EQ(CSVReader::CellToInt(3.0f), 3);
    EXPECT_EQ(CSVReader::CellToInt(3.5f), std::nullopt);
    // 1e10 is a whole number but lies beyond the int range, as does the eleven-digit text below.
    EXPECT_EQ(CSVReader::CellToInt(1e10f), std::nullopt);
    EXPECT_EQ(CSVReader::CellToInt(std::string("12")), 12);
    EXPECT_EQ(CSVReader::CellToInt(std::string("abc")), std::nullopt);
    EXPECT_EQ(CSVReader::CellToInt(std::string("")), std::nullopt);
    EXPECT_EQ(CSVReader::CellToInt(std::string("99999999999")), std::nullopt);
}

TEST(CSVReaderTest, DecodesUtf8AfterItsMarkAndEverythingElseAsEucKr) {
    EXPECT_EQ(CSVReader::GetFileEncoding("\xEF\xBB\xBFNo"), CSVReader::Encoding::Utf8);
    EXPECT_EQ(CSVReader::GetFileEncoding("\xFF\xFEN"), CSVReader::Encoding::Utf16);
    EXPECT_EQ(CSVReader::GetFileEncoding("No"), CSVReader::Encoding::None);
    EXPECT_EQ(CSVReader::GetFileEncoding(""), CSVReader::Encoding::None);
    EXPECT_EQ(CSVReader::Decode("\xEF\xBB\xBF\xEC\x95\x88No"), "\xEC\x95\x88No");
    // "안녕" in EUC-KR.
    EXPECT_EQ(CSVReader::Decode("\xBE\xC8\xB3\xE7,1"), "\xEC\x95\x88\xEB\x85\x95,1");
    EXPECT_EQ(CSVReader::Decode("No,1"), "No,1") << "ASCII reads the same either way";
    // The mark has to go before parsing, or it would become part of the first column's name.
    const Rows rows = CSVReader::ParseData(CSVReader::Decode("\xEF\xBB\xBFNo,\xEC\x9D\xB4\xEB\xA6\x84\n1,2\n"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Int(rows[0], "\xEC\x9D\xB4\xEB\xA6\x84"), 2);
}
