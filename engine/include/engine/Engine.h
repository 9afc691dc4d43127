#pragma once

// Every public header of the engine layer, for code that wants the whole API in one include.

// base
#include "engine/base/Application.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Types.h"
#include "engine/base/VirtualClock.h"

// scene
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionMoveInL.h"
#include "engine/scene/TransitionMoveInR.h"
#include "engine/scene/TransitionScene.h"
#include "engine/scene/TransitionSlideInL.h"
#include "engine/scene/TransitionSlideInR.h"

// actions
#include "engine/actions/Action.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElasticIn.h"
#include "engine/actions/EaseElasticInOut.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/Easing.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/ProgressTarget.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/StackedPath.h"
#include "engine/actions/TintTo.h"

// events
#include "engine/events/Event.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListener.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"

// storage
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"

// render
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"

// Drawing, text, widgets, audio, network and desktop hosting: each joins as its header lands.
#if __has_include("engine/render/Image.h")
#include "engine/render/Image.h"
#endif
#if __has_include("engine/render/Texture.h")
#include "engine/render/Texture.h"
#endif
#if __has_include("engine/render/TextureCache.h")
#include "engine/render/TextureCache.h"
#endif
#if __has_include("engine/render/Sprite.h")
#include "engine/render/Sprite.h"
#endif
#if __has_include("engine/render/DrawNode.h")
#include "engine/render/DrawNode.h"
#endif
#if __has_include("engine/render/ClippingNode.h")
#include "engine/render/ClippingNode.h"
#endif
#if __has_include("engine/render/ProgressTimer.h")
#include "engine/render/ProgressTimer.h"
#endif
#if __has_include("engine/render/ParticleSystem.h")
#include "engine/render/ParticleSystem.h"
#endif
#if __has_include("engine/render/ParticleFireworks.h")
#include "engine/render/ParticleFireworks.h"
#endif
#if __has_include("engine/render/SdlRenderer.h")
#include "engine/render/SdlRenderer.h"
#endif
#if __has_include("engine/text/FontFace.h")
#include "engine/text/FontFace.h"
#endif
#if __has_include("engine/text/FontLibrary.h")
#include "engine/text/FontLibrary.h"
#endif
#if __has_include("engine/text/GlyphAtlas.h")
#include "engine/text/GlyphAtlas.h"
#endif
#if __has_include("engine/text/TextLayout.h")
#include "engine/text/TextLayout.h"
#endif
#if __has_include("engine/text/TextRasterizer.h")
#include "engine/text/TextRasterizer.h"
#endif
#if __has_include("engine/text/TextShaper.h")
#include "engine/text/TextShaper.h"
#endif
#if __has_include("engine/text/Label.h")
#include "engine/text/Label.h"
#endif
#if __has_include("engine/text/AnimatedLabel.h")
#include "engine/text/AnimatedLabel.h"
#endif
#if __has_include("engine/ui/Widget.h")
#include "engine/ui/Widget.h"
#endif
#if __has_include("engine/ui/Menu.h")
#include "engine/ui/Menu.h"
#endif
#if __has_include("engine/ui/MenuItem.h")
#include "engine/ui/MenuItem.h"
#endif
#if __has_include("engine/ui/MenuItemImage.h")
#include "engine/ui/MenuItemImage.h"
#endif
#if __has_include("engine/ui/MenuItemSprite.h")
#include "engine/ui/MenuItemSprite.h"
#endif
#if __has_include("engine/ui/Button.h")
#include "engine/ui/Button.h"
#endif
#if __has_include("engine/ui/Layout.h")
#include "engine/ui/Layout.h"
#endif
#if __has_include("engine/ui/ScrollView.h")
#include "engine/ui/ScrollView.h"
#endif
#if __has_include("engine/ui/EditBox.h")
#include "engine/ui/EditBox.h"
#endif
#if __has_include("engine/ui/EditBoxDelegate.h")
#include "engine/ui/EditBoxDelegate.h"
#endif
#if __has_include("engine/audio/AudioEngine.h")
#include "engine/audio/AudioEngine.h"
#endif
#if __has_include("engine/net/HttpClient.h")
#include "engine/net/HttpClient.h"
#endif
#if __has_include("engine/net/HttpRequest.h")
#include "engine/net/HttpRequest.h"
#endif
#if __has_include("engine/net/HttpResponse.h")
#include "engine/net/HttpResponse.h"
#endif
#if __has_include("engine/platform/Platform.h")
#include "engine/platform/Platform.h"
#endif
#if __has_include("engine/platform/TextInput.h")
#include "engine/platform/TextInput.h"
#endif
#if __has_include("engine/platform/DesktopRunner.h")
#include "engine/platform/DesktopRunner.h"
#endif
