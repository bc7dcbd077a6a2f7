<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>PreviewView</name>
    <message><source>en</source><translation>English</translation></message>
    <message><source>kr</source><translation>Korean</translation></message>
    <message><source>jp</source><translation>Japanese</translation></message>
    <message><source>fr</source><translation>French</translation></message>
    <message><source>Preview</source><translation>Preview</translation></message>
    <message><source>refresh</source><translation>Play the latest edits</translation></message>
    <message><source>Language</source><translation>Language</translation></message>
    <message><source>Prev Page</source><translation>Previous Page</translation></message>
    <message><source>Next Page</source><translation>Next Page</translation></message>
    <message><source>di</source><translation>Page</translation></message>
    <message><source>page</source><translation>of</translation></message>
    <message><source>Duration</source><translation>Duration</translation></message>
    <message><source>Generate Mobile RCode</source><translation>Preview on a Phone</translation></message>
    <message><source> / T%1P</source><translation> %1</translation></message>
    <message><source>Stop</source><translation>Stop</translation></message>
    <message><source>Play</source><translation>Play</translation></message>
</context>
<context>
    <name>PreviewToolBar</name>
    <message><source>Back5s</source><translation>Back 5 Seconds</translation></message>
    <message><source>Play</source><translation>Play or Pause</translation></message>
    <message><source>Forward5s</source><translation>Forward 5 Seconds</translation></message>
</context>
</TS>
