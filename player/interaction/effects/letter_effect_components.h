#pragma once

#include "player/interaction/effects/text_effect_component.h"

// The effects on the letters of a text.
namespace ztcp {

/// Fades letters in or out, or makes them appear or disappear at once.
class TextFadeEffectComponent : public TextEffectComponent
{
public:
    using TextEffectComponent::TextEffectComponent;

private:
    void showUnplayed(const Letters& letters) override;
    void showProgress(const Letters& letters, double progress) override;
};

class TextSparkEffectComponent : public TextEffectComponent
{
public:
    using TextEffectComponent::TextEffectComponent;

private:
    void showTime(qint64 ms) override;
    void showProgress(const Letters& letters, double progress) override;
};

/// Types the whole text, by letters or by words.
class TypewriteEffectComponent : public TextEffectComponent
{
public:
    using TextEffectComponent::TextEffectComponent;

private:
    void showStart() override;
    void showEnd() override;
    void showProgress(const Letters& letters, double progress) override;
};

/// Shows letters as a blank, which it fills in when it ends.
class TextFillEffectComponent : public TextEffectComponent
{
public:
    using TextEffectComponent::TextEffectComponent;

private:
    void showStart() override { showItem(); }
    void showTime(qint64) override {}
    void showUnplayed(const Letters& letters) override;
    void showProgress(const Letters& letters, double progress) override;
};

class ColorEffectComponent : public TextEffectComponent
{
public:
    using TextEffectComponent::TextEffectComponent;

private:
    void showProgress(const Letters& letters, double progress) override;
};

class UnderlineEffectComponent : public TextEffectComponent
{
public:
    using TextEffectComponent::TextEffectComponent;

private:
    void showProgress(const Letters& letters, double progress) override;
};

class HighlightEffectComponent : public TextEffectComponent
{
public:
    using TextEffectComponent::TextEffectComponent;

private:
    void showProgress(const Letters& letters, double progress) override;
};

// The last three take effect at once.

class BoldEffectComponent : public TextEffectComponent
{
public:
    using TextEffectComponent::TextEffectComponent;

private:
    void showProgress(const Letters& letters, double progress) override;
};

class StrikeoutEffectComponent : public TextEffectComponent
{
public:
    using TextEffectComponent::TextEffectComponent;

private:
    void showProgress(const Letters& letters, double progress) override;
};

class ItalicEffectComponent : public TextEffectComponent
{
public:
    using TextEffectComponent::TextEffectComponent;

private:
    void showProgress(const Letters& letters, double progress) override;
};

} // namespace ztcp
