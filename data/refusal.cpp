/*
 * Turns the place and cause of a refusal into one line of text for the user.
 */
#include "data/refusal.h"

namespace data {

std::string ColumnLetters(std::size_t column) {
  std::string letters;
  // There is no zero digit, hence the rest - 1: column 25 gives "Z", and column 26 gives 'A'
  // twice, "AA".
  for (std::size_t rest = column + 1; rest > 0; rest = (rest - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
  }
  return letters;
}

std::string RefusalText(const std::string& file, const Refusal& refusal, bool of_sheet) {
  std::string text = file;
  if (refusal.line > 0) text += (of_sheet ? ": sheet row " : ":") + std::to_string(refusal.line);
  text += ": ";
  if (refusal.column) text += "column " + ColumnLetters(*refusal.column) + ": ";
  return text + refusal.reason;
}

}  // namespace data
