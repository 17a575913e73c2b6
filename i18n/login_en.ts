<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="动态验证码已发送至号码为%@的手机">
        <source>动态验证码已发送至号码为%@的手机</source>
        <translation>A verification code has been sent to the mobile number %@</translation>
    </message>
    <message id="发送">
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message id="发送验证邮件">
        <source>发送验证邮件</source>
        <translation>Send verification e-mail</translation>
    </message>
    <message id="大陆客服 %@&#10;香港客服 %@">
        <source>大陆客服 %@
香港客服 %@</source>
        <translation>Mainland service %@
Hong Kong service %@</translation>
    </message>
    <message id="忘记密码">
        <source>忘记密码</source>
        <translation>Forgot password</translation>
    </message>
    <message id="手机不在身边">
        <source>手机不在身边</source>
        <translation>Phone not at hand</translation>
    </message>
    <message id="手机号">
        <source>手机号</source>
        <translation>mobile number</translation>
    </message>
    <message id="无法验证此邮箱，请拨打客服电话。">
        <source>无法验证此邮箱，请拨打客服电话。</source>
        <translation>Cannot verify this mailbox? Please call customer service.</translation>
    </message>
    <message id="注册账号">
        <source>注册账号</source>
        <translation>Sign up</translation>
    </message>
    <message id="登录密码">
        <source>登录密码</source>
        <translation>Login password</translation>
    </message>
    <message id="自动登录">
        <source>自动登录</source>
        <translation>Auto login</translation>
    </message>
    <message id="获取验证码">
        <source>获取验证码</source>
        <translation>Get code</translation>
    </message>
    <message id="记住密码">
        <source>记住密码</source>
        <translation>Remember password</translation>
    </message>
    <message id="请输入手机验证码">
        <source>请输入手机验证码</source>
        <translation>Enter the SMS code</translation>
    </message>
    <message id="重发">
        <source>重发</source>
        <translation>Resend</translation>
    </message>
    <message id="首次登录此台设备,需要通过您的开户邮箱进行验证。&#10;&#10;%@">
        <source>首次登录此台设备,需要通过您的开户邮箱进行验证。

%@</source>
        <translation>This is your first login on this device. Please verify it with the e-mail address of your account.

%@</translation>
    </message>
    <message id="首次登录该台设备,需要通过手机号码%@的验证,是否发送验证码?">
        <source>首次登录该台设备,需要通过手机号码%@的验证,是否发送验证码?</source>
        <translation>This is your first login on this device. It must be verified through the mobile number %@. Send a verification code?</translation>
    </message>
    <message id="验证码已发送至：">
        <source>验证码已发送至：</source>
        <translation>Code sent to: </translation>
    </message>
    <message id="登录">
        <source>登录</source>
        <translation>Log in</translation>
    </message>
    <message id="正在登录...">
        <source>正在登录...</source>
        <translation>Logging in...</translation>
    </message>
    <message id="使用其他方式登录">
        <source>使用其他方式登录</source>
        <translation>Log in another way</translation>
    </message>
    <message id="使用手机号登录">
        <source>使用手机号登录</source>
        <translation>Log in with mobile number</translation>
    </message>
    <message id="瑞曦号或邮箱号">
        <source>瑞曦号或邮箱号</source>
        <translation>Ruixi ID or e-mail</translation>
    </message>
    <message id="请输入手机/邮箱/瑞曦号">
        <source>请输入手机/邮箱/瑞曦号</source>
        <translation>Please enter a mobile number, e-mail or Ruixi ID</translation>
    </message>
    <message id="请输入密码">
        <source>请输入密码</source>
        <translation>Please enter the password</translation>
    </message>
    <message id="登录失败">
        <source>登录失败</source>
        <translation>Login failed</translation>
    </message>
    <message id="网络出错">
        <source>网络出错</source>
        <translation>Network error</translation>
    </message>
    <message id="登录超时，请重新登录">
        <source>登录超时，请重新登录</source>
        <translation>Login timed out, please log in again</translation>
    </message>
    <message id="发送失败">
        <source>发送失败</source>
        <translation>Sending failed</translation>
    </message>
    <message id="验证失败">
        <source>验证失败</source>
        <translation>Verification failed</translation>
    </message>
    <message id="绑定失败">
        <source>绑定失败</source>
        <translation>Binding failed</translation>
    </message>
    <message id="账号或密码错误">
        <source>账号或密码错误</source>
        <translation>Wrong account or password</translation>
    </message>
    <message id="账户已锁定">
        <source>账户已锁定</source>
        <translation>The account is locked</translation>
    </message>
    <message id="验证码错误或已失效">
        <source>验证码错误或已失效</source>
        <translation>The code is wrong or has expired</translation>
    </message>
    <message id="验证已失效，请重新获取验证码">
        <source>验证已失效，请重新获取验证码</source>
        <translation>The verification has expired, please get a new code</translation>
    </message>
    <message id="手机号未注册">
        <source>手机号未注册</source>
        <translation>This mobile number is not registered</translation>
    </message>
    <message id="邮箱未注册">
        <source>邮箱未注册</source>
        <translation>This e-mail address is not registered</translation>
    </message>
    <message id="新设备登录需要验证">
        <source>新设备登录需要验证</source>
        <translation>A new device must be verified</translation>
    </message>
</context>
</TS>
