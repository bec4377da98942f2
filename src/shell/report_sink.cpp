/*
 * Carries printout text to its destinations and shapes it for the kind of file that is open.
 * EmitLine and EmitPart pass ReportLine through Emit, which calls EmitToPrinter and EmitToFile
 * before it writes to the screen. For an HTML file, the first text written brings the page head
 * with it, and CloseAsciiFile adds the matching end. The handle, the kind and the PreStarted and
 * HoldFileText flags live in p.report, and closing clears all of these but the kind.
 */
#include "shell/report_sink.hpp"

#include "base/cp437.hpp"
#include "base/record_file.hpp"
#include "shell/program.hpp"

namespace kx {

ReportSink::~ReportSink() {
  if (AsciiFile) std::fclose(AsciiFile);
}

namespace {

// The screen gets the bare text and ends the line itself. When the printer or the file throws, the
// destinations after it do not receive this text.
void Emit(Program& p, std::string_view text, bool line_end) {
  std::string line(text);
  if (line_end) line += "\r\n";
  EmitToPrinter(p, line);
  EmitToFile(p, line);
  Screen& s = p.screen;
  if (line_end)
    s.WriteLine(text);
  else
    s.Write(text);
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view tail) {
  // The size test must come first: with a text shorter than the tail the unsigned subtraction
  // would wrap and substr would throw.
  return text.size() >= tail.size() &&
         EqualsIgnoreCase(text.substr(text.size() - tail.size()), tail);
}

void AppendHtmlChar(std::string& out, uint8_t c) {
  switch (c) {
    case '&':
      out += "&amp;";
      return;
    case '<':
      out += "&lt;";
      return;
    case '>':
      out += "&gt;";
      return;
    case '"':
      out += "&quot;";
      return;
    case '\'':
      out += "&#39;";
      return;
    default:
      break;
  }
  // Only 0x20 to 0x7E can be copied as they are; other bytes are CP437 codes and would not be
  // valid UTF-8 on their own.
  if (c >= 0x20 && c < 0x7F)
    out += static_cast<char>(c);
  else
    AppendUtf8(out, Cp437ToUnicode(c));
}

// The printout's text inside the <pre> page: line ends as LF, a form feed starts a new printed
// page, everything else as HTML text.
std::string PreText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (const char ch : text) {
    const auto c = static_cast<uint8_t>(ch);
    // Dropping CR turns CR LF into LF, even when the pair is split between two calls.
    if (c == '\r') continue;
    if (c == '\n' || c == '\t') {
      out += ch;
    } else if (c == '\f') {
      // The new block's "page" class is what the style sheet's print rule uses to break the page.
      out += "</pre>\n<pre class=\"page\">";
    } else {
      AppendHtmlChar(out, c);
    }
  }
  return out;
}

std::string PreHead(const Program& p) {
  // HtmlText expects CP437, so the file name that stands in for an empty title is converted to it
  // first.
  const std::string title = p.model.EventTitle.Empty()
                                ? Utf8ToCp437(p.report.AsciiFilePath.filename().string())
                                : p.model.EventTitle.str();
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         HtmlText(title) +
         "</title>\n<style>\n"
         "body{margin:1rem;color:#111;background:#fff}\n"
         "pre{font-family:\"DejaVu Sans Mono\",Menlo,Consolas,monospace;font-size:.85rem;"
         "line-height:1.3;overflow-x:auto;margin:0 0 1rem}\n"
         "@media print{body{margin:0}pre{overflow:visible;font-size:9pt}"
         ".page{break-before:page}}\n"
         "</style>\n</head>\n<body>\n<pre>";
}

// The caller must have checked that AsciiFile is open. Flushing each time makes a full disk show
// up here, where it can end the printout, and not at the close.
void WriteToFile(Program& p, std::string_view text) {
  auto& r = p.report;
  if (std::fwrite(text.data(), 1, text.size(), r.AsciiFile) != text.size() ||
      std::fflush(r.AsciiFile) != 0)
    throw OutputFailed{"The file " + r.AsciiFilePath.filename().string() +
                       " could not be written (is the disk full?), so the printout was ended."};
}

}  // namespace

// Only the last extension counts: "results.HTM" is Html, but "results.csv.txt" is Text.
AsciiFileKind AsciiFileKindOf(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  if (EndsWithIgnoreCase(name, ".html") || EndsWithIgnoreCase(name, ".htm"))
    return AsciiFileKind::Html;
  if (EndsWithIgnoreCase(name, ".csv")) return AsciiFileKind::Csv;
  return AsciiFileKind::Text;
}

void EmitLine(Program& p) {
  Emit(p, p.report.ReportLine.View(), true);
}
void EmitPart(Program& p) {
  Emit(p, p.report.ReportLine.View(), false);
}

void EmitToPrinter(Program& p, std::string_view text) {
  if (!p.report.PrinterOn) return;
  if (!p.printer.Write(text))
    throw OutputFailed{"The printer stopped accepting output, so the printout was ended."};
}

void EmitToFile(Program& p, std::string_view text) {
  auto& r = p.report;
  if (!r.AsciiFileOn || !r.AsciiFile || r.HoldFileText) return;
  if (r.AsciiKind != AsciiFileKind::Html) {
    WriteToFile(p, text);
    return;
  }
  // The head waits for the first text, so a file that receives only a WriteFilePage page gets
  // neither this head nor the closing tags.
  if (!r.PreStarted) {
    WriteToFile(p, PreHead(p));
    r.PreStarted = true;
  }
  WriteToFile(p, PreText(text));
}

void WriteFilePage(Program& p, std::string_view page) {
  auto& r = p.report;
  if (!r.AsciiFileOn || !r.AsciiFile) return;
  WriteToFile(p, page);
}

bool OpenAsciiFile(Program& p, const std::filesystem::path& file) {
  // Closing first releases an earlier handle and clears PreStarted, so the new file gets its own
  // head.
  CloseAsciiFile(p);
  // Binary mode keeps the CR LF that Emit adds from being translated again.
  p.report.AsciiFile = std::fopen(file.c_str(), "wb");
  if (!p.report.AsciiFile) return false;
  p.report.AsciiFilePath = file;
  p.report.AsciiKind = AsciiFileKindOf(file);
  return true;
}

void CloseAsciiFile(Program& p) {
  auto& r = p.report;
  if (r.AsciiFile && r.PreStarted) {
    // Every line was written and flushed; only the closing tags could still be lost, and a
    // browser shows the page without them.
    static constexpr std::string_view kFoot = "</pre>\n</body>\n</html>\n";
    std::fwrite(kFoot.data(), 1, kFoot.size(), r.AsciiFile);
  }
  if (r.AsciiFile) std::fclose(r.AsciiFile);
  // The null handle keeps a second close, or the destructor, from closing the same file twice.
  r.AsciiFile = nullptr;
  r.PreStarted = false;
  r.HoldFileText = false;
}

bool FinishOutputs(Program& p) {
  auto& r = p.report;
  bool printed = true;
  // The result is kept, not returned at once, so the file is closed even when the printer job
  // failed.
  if (r.PrinterOn) printed = p.printer.EndJob();
  if (r.AsciiFileOn) {
    CloseAsciiFile(p);
    r.AsciiFileOn = false;
  }
  return printed;
}

std::string HtmlText(std::string_view cp437_text) {
  std::string out;
  out.reserve(cp437_text.size());
  // Unlike in PreText, line ends and tabs are converted like other control bytes, so this suits
  // single-line text.
  for (const char ch : cp437_text) AppendHtmlChar(out, static_cast<uint8_t>(ch));
  return out;
}

}  // namespace kx
