<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ztcp::Player</name>
    <message><source>Can't load media.</source><translation>The lesson's sound or video could not be loaded.</translation></message>
    <message><source>Failed to play the media, please try to switch other line manually.</source><translation>The sound or video could not be played. Try another line in the settings.</translation></message>
</context>
<context>
    <name>ztcp::CoursewareLoader</name>
    <message><source>Play exception</source><translation>This lesson could not be opened.</translation></message>
    <message><source>Timeout to get courseware content.</source><translation>The lesson took too long to load.</translation></message>
    <message><source>Suggestion</source><translation>Newer Player Available</translation></message>
    <message><source>Please upgrade the new player to play this lesson.</source><translation>This lesson was made for a newer player. Please update the player to see all of it.</translation></message>
    <message><source>Upgrade the new version of the player for a better experience.</source><translation>This lesson plays best in a newer version of the player.</translation></message>
</context>
<context>
    <name>ztcp::GetCoursewareContentTask</name>
    <message><source>Play exception</source><translation>This lesson could not be opened.</translation></message>
    <message><source>Network anomaly. Please check the network and try again</source><translation>There is a problem with the network. Check your connection and try again.</translation></message>
    <message><source>No cipher key.</source><translation>The lesson arrived without the key to unlock it.</translation></message>
    <message><source>Should be end, but not.</source><translation>The lesson arrived incomplete.</translation></message>
</context>
<context>
    <name>ztcp::CoursewareDownloader</name>
    <message><source>Timeout to get courseware content.</source><translation>The lesson took too long to download.</translation></message>
    <message><source>Failed to decrypt content</source><translation>The downloaded lesson could not be unlocked.</translation></message>
    <message><source>A web exercise of this courseware could not be downloaded.</source><translation>A web exercise of this lesson could not be downloaded.</translation></message>
</context>
</TS>
