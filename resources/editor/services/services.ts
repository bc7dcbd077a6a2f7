<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CoursewareListView</name>
    <message><source>CoursewareList</source><translation>Lesson Library</translation></message>
    <message><source>New Tab</source><translation>New Tab</translation></message>
</context>
<context>
    <name>CoursewareWebView</name>
    <message><source>Can&apos;t reach the platform.</source><translation>The lesson library cannot be shown: the platform cannot be reached. Check the network connection and try again.</translation></message>
</context>
<context>
    <name>CoursewareManagerDialog</name>
    <message><source>Close</source><translation>Close</translation></message>
</context>
<context>
    <name>LoginDialog</name>
    <message><source>failed to get token</source><translation>The sign-in could not be completed.</translation></message>
</context>
<context>
    <name>WebPage</name>
    <message><source>Information</source><translation>Information</translation></message>
    <message><source>Permission</source><translation>Permission</translation></message>
    <message><source>Allow %1 to use %2?</source><translation>Allow %1 to use %2?</translation></message>
    <message><source>Allow %1 to show notifications?</source><translation>Allow %1 to show notifications?</translation></message>
    <message><source>Allow %1 to know your location?</source><translation>Allow %1 to know your location?</translation></message>
    <message><source>Allow %1 to use your microphone?</source><translation>Allow %1 to use your microphone?</translation></message>
    <message><source>Allow %1 to use your camera?</source><translation>Allow %1 to use your camera?</translation></message>
    <message><source>Allow %1 to use your camera and microphone?</source><translation>Allow %1 to use your camera and microphone?</translation></message>
    <message><source>Allow %1 to take over the mouse pointer?</source><translation>Allow %1 to take over the mouse pointer?</translation></message>
    <message><source>Allow %1 to record your screen?</source><translation>Allow %1 to record your screen?</translation></message>
    <message><source>Allow %1 to record your screen and its sound?</source><translation>Allow %1 to record your screen and its sound?</translation></message>
    <message><source>this page</source><translation>this page</translation></message>
</context>
</TS>
