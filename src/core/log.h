#pragma once
// Diagnostic lines for the system log. Callers write whole plain lines that
// begin with their subsystem's prefix; the platform decides where they go.

#include <functional>
#include <string_view>

namespace vellora::log {

using Sink = std::function<void(std::string_view line)>;

// Writes one line to the installed sink (stderr until one is installed).
// Safe to call from any thread.
void line(std::string_view text);

// Replaces the sink and returns the previous one.
Sink setSink(Sink sink);

inline constexpr std::string_view webPrefix = "Vellora: ";
inline constexpr std::string_view paperPrefix = "Vellora paper: ";

// A line of the application and web host, or of the paper camera, with its prefix.
void web(std::string_view text);
void paper(std::string_view text);

}  // namespace vellora::log
