<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TimeScaleSlider</name>
    <message><source>Minimize</source><translation>Zoom Out Fully</translation></message>
    <message><source>Time Scale</source><translation>Zoom</translation></message>
    <message><source>Maximize</source><translation>Zoom In Fully</translation></message>
</context>
<context>
    <name>DurationSettingWidget</name>
    <message><source>Duration</source><translation>Duration</translation></message>
    <message><source>seconds</source><translation>seconds</translation></message>
</context>
</TS>
