<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ztcp::OralElementItem</name>
    <message>
        <source>can't open record device.</source>
        <translation>No microphone could be opened.</translation>
    </message>
    <message>
        <source>Please connect to the network first.</source>
        <translation>Please connect to the network first.</translation>
    </message>
    <message>
        <source>can not open audio record device.</source>
        <translation>The microphone could not be opened.</translation>
    </message>
    <message>
        <source>When the score fails, please read it once</source>
        <translation>The reading could not be scored. Please read it again.</translation>
    </message>
</context>
<context>
    <name>ztcp::OralResultWidget</name>
    <message>
        <source>Listen record</source>
        <translation>My recording</translation>
    </message>
    <message>
        <source>Stress</source>
        <translation>Read again</translation>
    </message>
    <message>
        <source>Accuracy</source>
        <translation>Accuracy</translation>
    </message>
    <message>
        <source>Fluency</source>
        <translation>Fluency</translation>
    </message>
    <message>
        <source>Integrity</source>
        <translation>Completeness</translation>
    </message>
    <message>
        <source>Failed pronunciation, please try again.</source>
        <translation>The pronunciation could not be fetched. Please try again.</translation>
    </message>
</context>
<context>
    <name>ztcp::TextChoiceItemWidget</name>
    <message>
        <source>Input text</source>
        <translation>Option text</translation>
    </message>
</context>
<context>
    <name>ztcp::TextChoiceWidget</name>
    <message>
        <source>Select an image</source>
        <translation>No picture</translation>
    </message>
</context>
<context>
    <name>ztcp::ImageChoiceItemWidget</name>
    <message>
        <source>Select an image</source>
        <translation>No picture</translation>
    </message>
</context>
<context>
    <name>ztcp::ImageChoiceWidget</name>
    <message>
        <source>Answer</source>
        <translation>Answer</translation>
    </message>
</context>
<context>
    <name>ztcp::WidgetElementItem</name>
    <message>
        <source>Network is offline, please check network.</source>
        <translation>You are offline. Please check your network.</translation>
    </message>
    <message>
        <source>Can't load widget page.</source>
        <translation>This content could not be loaded.</translation>
    </message>
</context>
<context>
    <name>ztcp::TranslateWidget</name>
    <message>
        <source>View Word</source>
        <translation>In my word book</translation>
    </message>
    <message>
        <source>Add Word</source>
        <translation>Add to word book</translation>
    </message>
    <message>
        <source>Find Word</source>
        <translation>Look up online</translation>
    </message>
    <message>
        <source>Network is not connected, please connect to the Internet</source>
        <translation>No network. Please connect to the Internet.</translation>
    </message>
    <message>
        <source>Sorry, not found</source>
        <translation>Sorry, no entry was found.</translation>
    </message>
    <message>
        <source>Error, try again</source>
        <translation>The word could not be added. Please try again.</translation>
    </message>
    <message>
        <source>Exist</source>
        <translation>Already in your word book</translation>
    </message>
</context>
<context>
    <name>ztcp::TranslatePronounceItem</name>
    <message>
        <source>US</source>
        <translation>US</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>UK</translation>
    </message>
    <message>
        <source>Pinyin</source>
        <translation>Pinyin</translation>
    </message>
    <message>
        <source>Es</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>De</source>
        <translation>German</translation>
    </message>
    <message>
        <source>Fr</source>
        <translation>French</translation>
    </message>
    <message>
        <source>Ko</source>
        <translation>Korean</translation>
    </message>
    <message>
        <source>Hiragana</source>
        <translation>Hiragana</translation>
    </message>
    <message>
        <source>Katakana</source>
        <translation>Katakana</translation>
    </message>
    <message>
        <source>Romaji</source>
        <translation>Romaji</translation>
    </message>
    <message>
        <source>JapaneseTone</source>
        <translation>Pitch accent</translation>
    </message>
    <message>
        <source>SoundChange</source>
        <translation>Sound change</translation>
    </message>
</context>
</TS>
