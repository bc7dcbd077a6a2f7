<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>VideoCompressDialog</name>
    <message><source>Video Compress Settings</source><translation>Video Compression</translation></message>
    <message><source>Video compress limit:</source><translation>Compress videos larger than:</translation></message>
    <message><source>From %1 to %2 MB</source><translation>From %1 to %2 MB</translation></message>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>Cancel</source><translation>Cancel</translation></message>
</context>
</TS>
