#pragma once
// The app's page in the platform's store.

namespace Vexor::Drivora2 {

/// Opens the store page of the app.
class AppRating {
public:
    /// Opens the app's store page; this platform has none, so it logs a warning and opens nothing.
    static void Open();
};

}  // namespace Vexor::Drivora2
