#pragma once

#include "photo_open_fixtures.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/Label.h"
#include "shell/Lumivex.h"
#include "support/driver/AppHost.h"
#include "support/driver/Options.h"
#include "support/driver/Root.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace fixtures {

// The real app on fake services with an 800 × 600 photo opened through the gallery, so the document is
// 800 × 600 and, on the 540 × 960 stage (the default), the preview 540 × 405 (PreviewScale 0.675). Layers the
// filter panels can target are put in place directly where their own panels are not the subject.
class OpenPhotoApp {
public:
    explicit OpenPhotoApp(int width = 800, int height = 600, QSize stage = drive::Options{}.stage)
        : root_(QString(), drive::Root::defaultAssetSource()) {
        drive::Options options;
        options.stage = stage;
        host_ = std::make_unique<drive::AppHost>(options, root_);
        const QString path = writeFile(photos_.path(), "photo.jpg", jpegOf(cornerPicture(width, height)));
        tap("SeleButton");
        tap("PopOpenPhoto_Gallery");
        if (!world().gallery->pick(fakes::FakeMediaItem::Kind::LocalSync, path))
            ADD_FAILURE() << "the gallery was not asked for a photo";
        if (!host_->waitIdle(10000)) ADD_FAILURE() << "the photo was still opening after 10 s";
    }

    Lumivex& app() { return host_->app(); }
    fakes::FakeWorld& world() { return host_->world(); }
    drive::AppHost& host() { return *host_; }

    rt::Control& control(const char* name) {
        rt::Control* c = rt::Control::find(host_->stage(), QString::fromUtf8(name));
        if (!c) throw std::runtime_error(std::string("no control ") + name);
        return *c;
    }
    // The user's gestures; one the control refuses did nothing, which fails the test.
    void tap(const char* name) { taken(control(name).userTap(), "tap", name); }
    void select(const char* name, int index) { taken(control(name).userSelect(index), "select", name); }
    void slide(const char* name, double value) { taken(control(name).userSlideTo(value), "slide", name); }
    // A tap the control must refuse (it is disabled, hidden or covered); taking it fails the test.
    void refusedTap(const char* name) {
        if (control(name).userTap())
            ADD_FAILURE() << "tap " << name << " was taken, but the control should refuse it";
        host_->settle();
    }

    // "TEXT #rrggbb" of the status line.
    std::string status() {
        return app().status_text->text().toStdString() + " " +
               app().status_text->color().name().toStdString();
    }

    // A bitmap member of `width` pixels added on top of `canvas`.
    std::shared_ptr<rt::Bitmap> member(const std::shared_ptr<rt::Canvas>& canvas, int width) {
        auto bitmap = rt::Bitmap::create(rt::PixelBuffer::create(width, width / 2, 0xFF808080u));
        canvas->addChild(bitmap);
        return bitmap;
    }

    // The text layer as the text panel leaves it: a field inside a transparent container on each canvas.
    void addTextLayer() {
        Lumivex& a = app();
        a.TextField_Small = rt::TextField::create();
        a.TextField_Large = rt::TextField::create();
        a.TextField_SmallBitmap = std::make_shared<rt::Sprite>();
        a.TextField_LargeBitmap = std::make_shared<rt::Sprite>();
        a.TextField_SmallBitmap->addChild(a.TextField_Small);
        a.TextField_LargeBitmap->addChild(a.TextField_Large);
        a.Editdisplay->addChild(a.TextField_SmallBitmap);
        a.MainSprite->addChild(a.TextField_LargeBitmap);
    }

private:
    void taken(bool taken, const char* gesture, const char* name) {
        if (!taken) ADD_FAILURE() << gesture << " " << name << " did nothing: the control refused it";
        host_->settle();
    }

    QTemporaryDir photos_;
    drive::Root root_;
    std::unique_ptr<drive::AppHost> host_;
};

} // namespace fixtures
