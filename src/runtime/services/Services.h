/*
 * Gathers the device services in one struct of owning pointers. Because they are unique_ptrs, the
 * struct can be moved but not copied, and whoever holds it decides how long the services live.
 * Each pointer starts out null and must be filled before the app dereferences it.
 */
#pragma once

#include "runtime/services/AdNetwork.h"
#include "runtime/services/Clock.h"
#include "runtime/services/Device.h"
#include "runtime/services/DeviceMetrics.h"
#include "runtime/services/FileBrowser.h"
#include "runtime/services/FileWriter.h"
#include "runtime/services/FrameScheduler.h"
#include "runtime/services/GalleryPicker.h"
#include "runtime/services/GalleryRefresher.h"
#include "runtime/services/ImageDecoder.h"
#include "runtime/services/JpegEncoder.h"
#include "runtime/services/ShareSheet.h"
#include "runtime/services/StorageRoots.h"
#include "runtime/services/StoreLinks.h"
#include "runtime/services/Timers.h"

#include <memory>

namespace rt {

// Everything the app asks of the device, handed to it at construction.
struct Services {
    // Members are destroyed from the bottom up, files first and metrics last, so one that leans on
    // another belongs below it.
    std::unique_ptr<DeviceMetrics> metrics;
    std::unique_ptr<StorageRoots> storage;
    std::unique_ptr<GalleryPicker> gallery;
    std::unique_ptr<FileBrowser> fileBrowser;
    std::unique_ptr<ImageDecoder> decoder;
    std::unique_ptr<JpegEncoder> encoder;
    std::unique_ptr<GalleryRefresher> refresher;
    std::unique_ptr<ShareSheet> share;
    std::unique_ptr<StoreLinks> storeLinks;
    std::unique_ptr<AdNetwork> ads;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<FrameScheduler> frames;
    std::unique_ptr<Timers> timers;
    std::unique_ptr<AppExit> appExit;
    std::unique_ptr<SoftKeyboard> keyboard;
    std::unique_ptr<BackKey> backKey;
    std::unique_ptr<FileWriter> files;
};

} // namespace rt
