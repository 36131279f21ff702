#pragma once

class TestRoot;

// The stand-in's Screen Recording permission file (screen-capture.plist).
namespace ScreenCapturePermission {

void write(const TestRoot& root, bool granted);

} // namespace ScreenCapturePermission
