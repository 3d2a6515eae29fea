/*
 * Runs the poppler tools through the shell and picks numbers, text and word boxes out of what they
 * print. Each reader goes through CommandOutput, which records a failed command against the
 * running test but still returns the output it got, so the readers carry on with empty or default
 * results.
 */
#include "tests/printer/pdf_reading.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>

namespace printer_test {

std::string CommandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return output;
  }
  char buffer[4096];
  // Reads to the end before pclose waits for the command, which could otherwise block on a full
  // pipe.
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  const int status = pclose(pipe);
  EXPECT_EQ(status, 0) << command;
  return output;
}

PdfInfo ReadPdfInfo(const std::string& path) {
  const std::string text = CommandOutput("pdfinfo '" + path + "'");
  PdfInfo info;
  std::smatch match;
  // Without a match the fields keep their zeros, which then fail the caller's comparison.
  if (std::regex_search(text, match, std::regex(R"(Pages:\s+(\d+))"))) info.pages = std::stoi(match[1]);
  if (std::regex_search(text, match, std::regex(R"re(Page size:\s+([\d.]+) x ([\d.]+) pts)re"))) {
    info.width = std::stod(match[1]);
    info.height = std::stod(match[2]);
  }
  return info;
}

std::string LayoutText(const std::string& path) { return CommandOutput("pdftotext -layout '" + path + "' -"); }

std::vector<Word> Words(const std::string& path) {
  const std::string html = CommandOutput("pdftotext -bbox '" + path + "' -");
  std::vector<Word> words;
  const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  int page = 0;
  std::istringstream lines(html);
  for (std::string line; std::getline(lines, line);) {
    // A page's tag comes before its words, so the count so far is their page.
    if (line.find("<page ") != std::string::npos) ++page;
    std::smatch match;
    if (std::regex_search(line, match, word)) {
      words.push_back(
          {page, std::stod(match[1]), std::stod(match[2]), std::stod(match[3]), std::stod(match[4]), match[5]});
    }
  }
  return words;
}

double PitchOf(const Word& word) {
  // Characters, not bytes: the box drawing characters come back as UTF-8.
  std::size_t characters = 0;
  // UTF-8 continuation bytes have the top bits 10 and are not counted: a three-byte box character
  // adds 1.
  for (char byte : word.text) characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
  // 70 characters in a box 420 points wide give 70 * 72 / 420 = 12 cpi.
  return static_cast<double>(characters) * 72.0 / (word.x_max - word.x_min);
}

}  // namespace printer_test
