<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ztcb::UpgradeDialog</name>
    <message><source>Check Upgrade</source><translation>Check for Updates</translation></message>
    <message><source>New version</source><translation>A new version is available</translation></message>
    <message><source>%1 %2 Published</source><translation>%1 %2 has been released.</translation></message>
    <message><source>Do you upgrade latest %1 version?</source><translation>Would you like to update to version %1?</translation></message>
    <message><source>Ignore</source><translation>Skip This Version</translation></message>
    <message><source>Latest</source><translation>You are up to date</translation></message>
</context>
<context>
    <name>ztcb::AutoUpdateDialog</name>
    <message><source>Downloading...</source><translation>Downloading the update...</translation></message>
    <message><source>Prompt</source><translation>Update</translation></message>
    <message><source>Failed to download file.</source><translation>The update could not be downloaded.</translation></message>
    <message><source>Failed to run pack.</source><translation>The installer could not be opened.</translation></message>
</context>
</TS>
