#include "shell/report_sink.hpp"

#include "shell/program.hpp"

namespace kx {

ReportSink::~ReportSink() {
  if (AsciiFile) std::fclose(AsciiFile);
}

namespace {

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

}  // namespace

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
  if (!r.AsciiFileOn || !r.AsciiFile) return;
  if (std::fwrite(text.data(), 1, text.size(), r.AsciiFile) != text.size() ||
      std::fflush(r.AsciiFile) != 0)
    throw OutputFailed{"The file " + r.AsciiFilePath.filename().string() +
                       " could not be written (is the disk full?), so the printout was ended."};
}

bool OpenAsciiFile(Program& p, const std::filesystem::path& file) {
  CloseAsciiFile(p);
  p.report.AsciiFile = std::fopen(file.c_str(), "wb");
  if (!p.report.AsciiFile) return false;
  p.report.AsciiFilePath = file;
  return true;
}

void CloseAsciiFile(Program& p) {
  if (p.report.AsciiFile) std::fclose(p.report.AsciiFile);
  p.report.AsciiFile = nullptr;
}

}  // namespace kx
