<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>RecordMediaView</name>
    <message><source>Record</source><translation>Record</translation></message>
    <message><source>Pause</source><translation>Pause</translation></message>
    <message><source>Record On Next Page</source><translation>Go On Recording on the Next Page</translation></message>
    <message><source>Prev Page</source><translation>Previous Page</translation></message>
    <message><source>Next Page</source><translation>Next Page</translation></message>
    <message><source>Paused</source><translation>Paused</translation></message>
    <message><source>Velbor</source><translation>Velbor</translation></message>
    <message><source>Can't record, must select a camera or audio input.</source><translation>Choose a camera or a microphone to record.</translation></message>
    <message><source>Can't record, devices are not working.</source><translation>The recording devices are not working, so nothing was recorded.</translation></message>
    <message><source>Devices are lost, stop recording.</source><translation>A recording device was disconnected, so the recording stopped. What was recorded is kept.</translation></message>
    <message><source>Quit, the record file will be discarded. Are you sure to quit record?</source><translation>Closing discards the recording in progress. Close anyway?</translation></message>
</context>
<context>
    <name>RecordOutputWidget</name>
    <message><source>No video</source><translation>No camera</translation></message>
</context>
<context>
    <name>DeviceSettingsWidget</name>
    <message><source>Refresh</source><translation>Look for Devices Again</translation></message>
    <message><source>Settings</source><translation>Devices</translation></message>
    <message><source>Camera</source><translation>Camera</translation></message>
    <message><source>Audio</source><translation>Microphone</translation></message>
    <message><source>Volume</source><translation>Volume</translation></message>
    <message><source>No device</source><translation>No device</translation></message>
    <message><source>Not use camera</source><translation>No camera</translation></message>
    <message><source>Not use audio</source><translation>No microphone</translation></message>
</context>
</TS>
