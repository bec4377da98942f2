#pragma once
// The printer as a text channel: what the printouts write to and what the readiness test asks.

#include <memory>
#include <string>
#include <string_view>

namespace kx {

class PrinterChannel {
 public:
  virtual ~PrinterChannel() = default;
  // Text in the program's code page; a form feed ejects the page. False when the output failed.
  virtual bool Write(std::string_view cp437_text) = 0;
  virtual bool Ready() = 0;
  // Ends the current print job (one job per printout visit); false when the job failed.
  virtual bool EndJob() = 0;

  // The error number (errno) of the operation that failed last, to say what went wrong after a
  // call returned false; 0 when that failure had none (a command that ended with a failure).
  int ErrorNumber() const { return error_number_; }

 protected:
  int error_number_ = 0;
};

// Collects what would be printed; tests read `text` and can make the printer not ready.
class MemoryPrinter : public PrinterChannel {
 public:
  bool Write(std::string_view cp437_text) override {
    if (!ready) return false;
    text += cp437_text;
    return true;
  }
  bool Ready() override { return ready; }
  bool EndJob() override {
    ++jobs;
    return ready;
  }

  std::string text;
  bool ready = true;
  int jobs = 0;
};

// The printer named by KELMORIX_PRINTER: unset means the system's `lp`; "|command" pipes each job
// to a command, whose output and complaints are thrown away (they would land on the screen);
// anything else is a device or file path. A write interrupted by a signal (the window being
// resized) is carried on, never taken for a failed printer.
std::unique_ptr<PrinterChannel> MakeSystemPrinter();

}  // namespace kx
