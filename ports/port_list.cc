// The port finder's listing: a function of the device list alone, so that a
// test can hand it the devices of any machine.
#include <algorithm>
#include <string_view>

#include "ports/serial_device.h"

namespace radiobench::ports {

namespace {

constexpr std::string_view kStableLinks = "/dev/serial/by-id/";

// Where a fact about a USB adapter is looked up: udev's database first, the
// USB device's own attribute where the daemon left no property.
struct UsbFact {
  const char* property;
  const char* attribute;
  const char* label;  // put before the value in the line
};
constexpr UsbFact kMaker{"ID_VENDOR_FROM_DATABASE", "manufacturer", ""};
constexpr UsbFact kModel{"ID_MODEL_FROM_DATABASE", "product", ""};
constexpr UsbFact kSerial{"ID_SERIAL_SHORT", "serial", "serial "};

std::string Lookup(const std::map<std::string, std::string>& values, const char* key) {
  auto found = values.find(key);
  return found == values.end() ? std::string() : found->second;
}

// A USB string comes from the adapter itself; what is not plain printable
// text must not reach the technician's terminal or shell.
std::string Printable(std::string_view text) {
  std::string out;
  for (unsigned char c : text) out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string FactOf(const SerialDevice& device, const UsbFact& fact) {
  std::string value = Lookup(device.properties, fact.property);
  if (value.empty()) value = Lookup(device.usbAttributes, fact.attribute);
  value = Printable(value);
  return value.empty() ? value : fact.label + value;
}

bool Listed(const SerialDevice& device) {
  if (device.usb) return true;
  return device.uartType && !device.uartType->empty() && *device.uartType != "0";
}

// The name that stays the same when the adapter moves to another socket,
// where udev made one; the kernel's name otherwise.
std::string StableName(const SerialDevice& device) {
  auto stable = std::find_if(device.links.begin(), device.links.end(),
                             [](const std::string& link) { return link.starts_with(kStableLinks); });
  return stable == device.links.end() ? device.node : *stable;
}

// Quoted for the shell when it holds anything beyond the usual path letters.
std::string ShellWord(const std::string& path) {
  constexpr std::string_view kPlain =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._-+:,@%=";
  if (!path.empty() && path.find_first_not_of(kPlain) == std::string::npos) return path;
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Description(const SerialDevice& device) {
  if (!device.usb) return "on-board port";
  std::string text;
  for (const UsbFact* fact : {&kMaker, &kModel, &kSerial}) {
    std::string value = FactOf(device, *fact);
    if (value.empty()) continue;
    if (!text.empty()) text += fact == &kSerial ? ", " : " ";
    text += value;
  }
  return text.empty() ? "USB adapter" : text;
}

}  // namespace

std::vector<std::string> PortLines(const std::vector<SerialDevice>& devices) {
  std::vector<std::string> lines;
  for (const SerialDevice& device : devices) {
    if (!Listed(device)) continue;
    std::string name = StableName(device);
    std::string line = "export RADIOBENCH_COM1=" + ShellWord(name) + "  # " + Description(device);
    if (name != device.node) line += " (" + Printable(device.node) + ")";
    lines.push_back(line);
  }
  if (lines.empty()) lines.push_back("no serial port found (a USB adapter shows here once plugged in)");
  return lines;
}

}  // namespace radiobench::ports
