#include "content/text_wrap.h"

#include <algorithm>

namespace zerant {

namespace {

constexpr size_t kTabWidth = 8;

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class TLineWrapper {
 public:
  TLineWrapper(const std::string& line, int width, const TTextMeasure& measure)
      : line_(line),
        width_(width),
        // Every glyph is at least a pixel wide, so a piece with more
        // characters than the row has pixels cannot fit and is not measured:
        // an unbroken run of 100,000 characters costs no more per row than
        // the row itself.
        mostCharacters_(static_cast<size_t>(std::max(width, 0))),
        measure_(measure) {}

  void AppendRows(std::vector<std::string>& rows) const {
    if (line_.empty()) {
      rows.emplace_back();
      return;
    }
    size_t pos = 0;
    while (pos < line_.size()) {
      size_t end = WholeWordsEnd(pos);
      if (end == pos) end = CharactersEnd(pos);
      rows.push_back(TrimRight(line_.substr(pos, end - pos)));
      pos = end;
    }
  }

 private:
  // Whether line[from, to), without its trailing spaces, fits the row.
  bool Fits(size_t from, size_t to) const {
    while (to > from && line_[to - 1] == ' ') --to;
    if (to - from > mostCharacters_) return false;
    return measure_(line_.substr(from, to - from)) <= width_;
  }

  // The last of `count` ascending ends, endAt(0) ... endAt(count - 1), whose
  // piece from pos fits, or -1 when none does. A longer piece is never
  // narrower, so the answer is found by doubling the step and then halving
  // it: a row costs a few measurements, not one per word or character.
  template <typename EndAt>
  long LastFitting(size_t pos, long count, EndAt endAt) const {
    long fits = -1;        // the largest index known to fit
    long tooLong = count;  // the smallest index known not to
    for (long probe = 0, step = 1; probe < count; probe += step, step *= 2) {
      if (!Fits(pos, endAt(probe))) {
        tooLong = probe;
        break;
      }
      fits = probe;
    }
    while (tooLong - fits > 1) {
      const long middle = fits + (tooLong - fits) / 2;
      if (Fits(pos, endAt(middle))) {
        fits = middle;
      } else {
        tooLong = middle;
      }
    }
    return fits;
  }

  // The end of the whole words (each with the spaces after it) that fit a
  // row starting at pos; pos itself when not even the first one does.
  size_t WholeWordsEnd(size_t pos) const {
    std::vector<size_t> ends;
    for (size_t next = pos; next < line_.size();) {
      // A word is looked at only as far as a row could hold it.
      while (next < line_.size() && line_[next] != ' ' && next - pos <= mostCharacters_) ++next;
      const bool tooLong = next - pos > mostCharacters_;
      while (next < line_.size() && line_[next] == ' ') ++next;
      ends.push_back(next);
      if (tooLong) break;
    }
    const long last = LastFitting(pos, static_cast<long>(ends.size()),
                                  [&](long i) { return ends[static_cast<size_t>(i)]; });
    return last < 0 ? pos : ends[static_cast<size_t>(last)];
  }

  // A word wider than the row is broken between characters, keeping at
  // least one character per row.
  size_t CharactersEnd(size_t pos) const {
    const size_t limit = std::min(line_.size(), pos + mostCharacters_ + 1);
    const long count = limit > pos + 1 ? static_cast<long>(limit - (pos + 1)) : 0;
    const long last =
        LastFitting(pos, count, [&](long i) { return pos + 2 + static_cast<size_t>(i); });
    return last < 0 ? pos + 1 : pos + 2 + static_cast<size_t>(last);
  }

  const std::string& line_;
  int width_;
  size_t mostCharacters_;
  const TTextMeasure& measure_;
};

std::string ExpandTabs(const std::string& line) {
  std::string out;
  for (char c : line) {
    if (c == '\t') {
      out.append(kTabWidth - out.size() % kTabWidth, ' ');
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> WrapLines(const std::vector<std::string>& lines, int width,
                                   const TTextMeasure& measure) {
  std::vector<std::string> rows;
  for (const std::string& raw : lines) {
    const std::string line = ExpandTabs(raw);
    TLineWrapper(line, width, measure).AppendRows(rows);
  }
  return rows;
}

}  // namespace zerant
